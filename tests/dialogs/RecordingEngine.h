#pragma once
// An engine for widget tests: sends nothing, records every change request it is asked
// for and whether the busy cursor was up at that moment. The operations it does not
// replace answer as the real engine's do.

#include "CDiscoveryKolvane.h"

#include <QApplication>
#include <QCursor>

#include <vector>

class RecordingEngine : public CDiscoveryKolvane {
public:
    struct Call {
        DeviceRecord device;
        DeviceRecord settings;
        bool busyCursor;
    };
    std::vector<Call> calls;

    int SetNetwork(const DeviceRecord& device, const DeviceRecord& settings) override {
        const QCursor* cursor = QApplication::overrideCursor();
        calls.push_back({device, settings, cursor && cursor->shape() == Qt::WaitCursor});
        return 1;
    }
    int StartListen() override { return 1; }
    int SendProbe() override { return 1; }
    int StopListen() override { return 1; }
};
