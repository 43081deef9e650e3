// --host-noise: while a script runs, the stand-in does what the real host
// and the desktop around it do by themselves. At random moments it hands
// host events 9 to 17 to the installed event handlers, and another program
// takes activation and later gives it back. The moments are the points
// where fllhost pumps messages and where a request to the library returns;
// which of them act is drawn from a seed, so a run with the same seed and
// the same script acts at the same moments again.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "host/fll_host.h"
#include "host/fllhost/output.h"
#include "host/fllhost/stand_in.h"

// The seed a run without one gets: from the clock and the process id.
uint32_t ChooseNoiseSeed();
// "--host-noise" or "--host-noise=<anything>".
bool IsHostNoiseOption(const std::string& argument);
// The seed the option gives (chosen when it gives none); false with
// `problem` said when it is no whole number of 32 bits.
bool ReadHostNoiseSeed(const std::string& argument, uint32_t& seed, std::string& problem);

class HostNoise {
public:
    // `trace`: where each act is told (fllhost's --trace), or null.
    HostNoise(FllHost& host, StandIn& standIn, uint32_t seed, Output* trace);
    HostNoise(const HostNoise&) = delete;
    HostNoise& operator=(const HostNoise&) = delete;

    // One moment at which the host may act by itself. Moments that come
    // while the noise acts (the commands its events run, the messages its
    // activations bring) are not moments of their own.
    void AtMoment();
    // Gives activation back if the other program holds it, and acts no more.
    void Stop();

    uint32_t Seed() const { return seed_; }
    // "N moments, N host events, N activations taken and given back".
    std::string Summary() const;

private:
    uint32_t Next();
    void FireEvent(uint16_t code);
    void TakeActivation();
    void GiveActivationBack();
    void Tell(const std::string& what);

    FllHost& host_;
    StandIn& standIn_;
    Output* trace_;
    uint32_t seed_;
    uint64_t state_;
    bool acting_ = false;
    bool stopped_ = false;
    // The window that was in the foreground when the other program took
    // activation: it gets it back. Null while the other program holds none.
    HWND takenFrom_ = nullptr;
    unsigned moments_ = 0;
    unsigned events_ = 0;
    unsigned activations_ = 0;
};
