#pragma once
// Acting at a moment of a long operation, without timing it: the action runs
// at every pass of event processing (each processEvents call, such as those
// a run makes before every file and every chunk) until it returns true. The
// window tests and the screenshot scenes catch a run half way so:
//
//     tavlo::EveryEventPass closer([&] { return w.picCnvSub->width() > 0 && (w.close(), true); });
#include <QObject>
#include <functional>

namespace tavlo {

class EveryEventPass : public QObject {
public:
    explicit EveryEventPass(std::function<bool()> act) : act_(std::move(act)) { Next(); }
    bool Done() const { return done_; }

private:
    // An event posted while posted events are delivered waits for the next
    // pass, so this runs once a pass.
    void Next() {
        QMetaObject::invokeMethod(
            this, [this] { Pass(); }, Qt::QueuedConnection);
    }
    void Pass() {
        if (done_) return;
        if (act_()) {
            done_ = true;
            return;
        }
        Next();
    }

    std::function<bool()> act_;
    bool done_ = false;
};

}  // namespace tavlo
