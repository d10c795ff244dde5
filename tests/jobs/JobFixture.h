#pragma once
// Surroundings of a test that runs the per-file job: a folder of its own, a
// headless window that is running, plain settings (no backup, no Macintosh
// name), and the settings and fault hooks put back afterwards.
#include <string>

#include "jobs/Job.h"
#include "platform/BinFile.h"
#include "platform/TempFile.h"
#include "settings/Setting.h"
#include "tests/jobs/FileFixture.h"
#include "tests/jobs/WindowFixture.h"

namespace tavlo::test {

class JobFixture : public FileFixture {
protected:
    explicit JobFixture(const std::string& name) : FileFixture(name) {}
    void SetUp() override {
        saved_ = Setting;
        Setting.FileMode = 0;
        Setting.ConvMode = ConvJisEuc;
        Setting.LineSize = 0;
        form_.Running = true;
    }
    void TearDown() override {
        BinFileWriteFaultSet(nullptr);
        BinFileCallFaultSet(nullptr);
        TempFileCrossDeviceForce(false);
        Setting = saved_;
    }
    // The job on two files of the folder.
    JobResult Run(const std::string& out, const std::string& in, int16_t mode) {
        return Tavlo(form_, Win(out), Win(in), mode);
    }

    SettingRecord saved_;
    HeadlessWindow w_;
    MainController& form_ = w_.window;
    HeadlessMainView& view_ = w_.view;
};

}  // namespace tavlo::test
