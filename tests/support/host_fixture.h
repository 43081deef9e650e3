// A test with the real Trovane.fll loaded into a fresh host stand-in, and a
// fault recorder that fails the test on any fault seen while it ran.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "host/fll_host.h"
#include "tests/support/fault_recorder.h"
#include "tests/support/library_path.h"
#include "tests/support/sequence.h"

class HostFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        faults_ = std::make_unique<FaultRecorder>();
        host_ = std::make_unique<FllHost>(Options());
        ASSERT_TRUE(host_->Load(TestLibraryPath())) << "cannot load " << TestLibraryPath();
        host_->Log().Clear();
    }

    void TearDown() override
    {
        // Whatever a test left switched on is taken back as the host does
        // when it releases the library.
        if (host_->HasLibrary())
            host_->Release();
        host_.reset();
        EXPECT_EQ(faults_->Count(), 0u) << faults_->Describe();
        faults_.reset();
    }

    virtual HostOptions Options() const { return HostOptions(); }

    FllHost& host() { return *host_; }
    const std::vector<std::string>& log() { return host_->Log().Lines(); }

    std::unique_ptr<FaultRecorder> faults_;
    std::unique_ptr<FllHost> host_;
};
