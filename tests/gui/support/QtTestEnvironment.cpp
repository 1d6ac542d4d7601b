/*
 * Creates the QApplication before the first test and destroys it after the last.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

namespace {

// Widgets need one application object for the whole test program.
class CQtTestEnvironment : public testing::Environment {
public:
    void SetUp() override { app_ = std::make_unique<QApplication>(argc_, argv_); }
    void TearDown() override { app_.reset(); }

private:
    // QApplication refers to these while it lives; declared before app_, they are destroyed after
    // it.
    int argc_ = 1;
    char name_[20] = "tavrin_widget_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new CQtTestEnvironment);

}  // namespace
