#include "platform/ui/Responder.h"

namespace platform {

namespace {

template <class Handler>
void passOn(const Responder& from, Handler handler, const Event& event) {
    if (Responder* next = from.nextResponder()) (next->*handler)(event);
}

}  // namespace

void Responder::mouseDown(const Event& e) { passOn(*this, &Responder::mouseDown, e); }
void Responder::mouseDragged(const Event& e) { passOn(*this, &Responder::mouseDragged, e); }
void Responder::mouseUp(const Event& e) { passOn(*this, &Responder::mouseUp, e); }
void Responder::rightMouseDown(const Event& e) { passOn(*this, &Responder::rightMouseDown, e); }
void Responder::rightMouseDragged(const Event& e) { passOn(*this, &Responder::rightMouseDragged, e); }
void Responder::rightMouseUp(const Event& e) { passOn(*this, &Responder::rightMouseUp, e); }
void Responder::mouseMoved(const Event& e) { passOn(*this, &Responder::mouseMoved, e); }
void Responder::scrollWheel(const Event& e) { passOn(*this, &Responder::scrollWheel, e); }
void Responder::keyDown(const Event& e) { passOn(*this, &Responder::keyDown, e); }
void Responder::keyUp(const Event& e) { passOn(*this, &Responder::keyUp, e); }
void Responder::flagsChanged(const Event& e) { passOn(*this, &Responder::flagsChanged, e); }

}  // namespace platform
