#pragma once

#include "tests/support/TestDesktop.h"

// A trusted desktop with the editor fixture loaded (tests/fixtures/interface/editor.json): an
// editor (pid 300, active, owning the menu bar) with a floating inspector in front of its
// document window, and a viewer (pid 400) whose full-screen window lies behind both.
struct EditorDesktop : TestDesktop {
    static constexpr platform::ProcessID kEditor = 300;
    static constexpr platform::ProcessID kViewer = 400;

    EditorDesktop() : TestDesktop({.interfaceFixture = "interface/editor.json"}) {}

    platform::sim::SimAccessibleApplication& editor() { return accessibility.application(kEditor); }
    platform::sim::SimAccessibleApplication& viewer() { return accessibility.application(kViewer); }

    // The interface trees and the record of what the program asked of them.
    platform::sim::SimAccessibility& accessibility = session.accessibility();
};
