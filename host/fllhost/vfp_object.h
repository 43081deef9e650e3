// _VFP: the host application as host code sees it, with the properties
// that tell something here: which host runs (Version, StartMode, FullName),
// its process and thread (ProcessID, ThreadID), its main window (HWnd and
// Caption, the same window as _SCREEN's) and its default folder
// (DefaultFilePath, which SET DEFAULT sets too).
#pragma once

#include <memory>

#include "host/fllhost/screen_object.h"

class VfpObject : public ScriptObject {
public:
    explicit VfpObject(std::shared_ptr<ScreenObject> screen) : screen_(std::move(screen)) {}
    Value Get(const std::string& property) override;
    void Set(const std::string& property, const Value& value) override;
    std::string Name() const override { return "_VFP"; }

private:
    std::shared_ptr<ScreenObject> screen_;
};
