// A test of the library's substitutions on the test windows: a fresh host
// with the library loaded, the main window's own procedure noted before
// anything is substituted, and no message recorded once the test ends.
#pragma once

#include "tests/events/recording_window.h"
#include "tests/events/substituted_windows.h"
#include "tests/support/host_fixture.h"

class SubstitutedWindowsTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        w = &TestWindows();
        main = host().MainWindow();
        mainOwn = GetWindowLongA(main, GWL_WNDPROC);
    }
    void TearDown() override
    {
        RecordMessages({});
        HostFixture::TearDown();
    }

    const SubstitutedWindows* w = nullptr;
    HWND main = nullptr;
    LONG mainOwn = 0;  // the main window's own procedure
};
