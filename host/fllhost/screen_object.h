// _SCREEN: the stand-in's main window as host code sees the host's. Setting
// its position, size or state moves, sizes, minimises or restores the real
// window, with the same calls as the stand-in's MOVE MAIN TO, RESIZE MAIN
// TO, MINIMIZE MAIN and RESTORE MAIN, so that the library sees the same
// events.
#pragma once

#include "host/fll_host.h"
#include "host/fllhost/script_object.h"
#include "host/fllhost/stand_in.h"

class ScreenObject : public ScriptObject {
public:
    ScreenObject(FllHost& host, StandIn& standIn) : host_(host), standIn_(standIn) {}
    Value Get(const std::string& property) override;
    void Set(const std::string& property, const Value& value) override;
    std::string Name() const override { return "_SCREEN"; }

private:
    Value Measure(const std::string& property, int pixels) const;
    int PixelValue(const std::string& property, const Value& value) const;

    FllHost& host_;
    StandIn& standIn_;
    // Pixels (3), as the host's _SCREEN starts, or foxels (0).
    int scaleMode_ = 3;
};
