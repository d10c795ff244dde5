#pragma once
// SIGTERM and SIGHUP (a logout, a shutdown, a closed terminal) end the
// program as its window's close does, so the settings and the extension
// table are stored as at 終了: the handler only writes a byte to a pipe, and
// the event loop, woken by it, calls the close.
#include <QObject>
#include <functional>

class QSocketNotifier;

namespace tavlo {

class CloseOnSignals : public QObject {
public:
    // `close` runs in the event loop once per signal received.
    explicit CloseOnSignals(std::function<void()> close);
    ~CloseOnSignals() override;
    CloseOnSignals(const CloseOnSignals&) = delete;
    CloseOnSignals& operator=(const CloseOnSignals&) = delete;

private:
    void Received();

    std::function<void()> close_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace tavlo
