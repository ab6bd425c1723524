#pragma once

#include <string>

// Something that carries out commands given by name ("copy").
class VXCommander {
public:
    virtual ~VXCommander() = default;
    virtual void performCommand(const std::string& command) = 0;
};
