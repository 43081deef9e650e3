// Text parameters whose handles the test owns, so that their lock counts and
// sizes can be looked at after the call (Arg::Text frees its handles at once).
#pragma once

#include <string>
#include <vector>

#include "host/fll_host.h"

class HostTexts {
public:
    HostTexts(FllHost& host, const std::vector<std::string>& texts) : host_(host)
    {
        for (const std::string& text : texts) {
            HostValue value = {};
            value.type = 'C';
            value.length = static_cast<uint32_t>(text.size());
            value.handle = host_.AllocText(text);
            values_.push_back(value);
        }
    }
    ~HostTexts()
    {
        for (const HostValue& value : values_)
            host_.FreeHandle(value.handle);
    }
    HostTexts(const HostTexts&) = delete;
    HostTexts& operator=(const HostTexts&) = delete;

    // Parameter n (from 1), for hostile changes before the call.
    HostValue& operator[](size_t n) { return values_.at(n - 1); }
    std::vector<Arg> Args() const
    {
        std::vector<Arg> args;
        for (const HostValue& value : values_)
            args.push_back(Arg::Raw(value));
        return args;
    }
    // The sum of the lock counts of all the texts' blocks.
    unsigned Locks() const
    {
        unsigned locks = 0;
        for (const HostValue& value : values_)
            locks += host_.LockCount(value.handle);
        return locks;
    }

private:
    FllHost& host_;
    std::vector<HostValue> values_;
};
