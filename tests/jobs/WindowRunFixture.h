#pragma once
// Surroundings of a test that drives the main window's controller over files
// of its own folder: the settings of a first start, the built-in extension
// table and a headless window, all put back afterwards.
#include <string>

#include "settings/Setting.h"
#include "suffix/SuffixTable.h"
#include "tests/jobs/FileFixture.h"
#include "tests/jobs/WindowFixture.h"

namespace tavlo::test {

class WindowRunFixture : public FileFixture {
protected:
    explicit WindowRunFixture(const std::string& name) : FileFixture(name) {}
    void SetUp() override {
        saved_ = Setting;
        Setting = SettingRecord{};
        SuffixTableDefault(SuffixTableCurrent);
    }
    void TearDown() override {
        Setting = saved_;
        SuffixTableCurrent.clear();
    }

    SettingRecord saved_;
    HeadlessWindow w_;
    MainController& form_ = w_.window;
    HeadlessMainView& view_ = w_.view;
};

}  // namespace tavlo::test
