#pragma once
// An engine for widget tests: sends nothing, records every change request it is asked
// for and whether the busy cursor was up at that moment.

#include "CDiscoveryBase.h"

#include <QApplication>
#include <QCursor>

#include <vector>

class RecordingEngine : public CDiscoveryBase {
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
    int ReservedOp4(const DeviceRecord&) override { return 0; }
    int ReservedOp5(const DeviceRecord&) override { return 0; }
    int ReservedOp6(const DeviceRecord&) override { return 0; }
    int ReservedOp7(const DeviceRecord&) override { return 0; }
    int ReservedOp8(const DeviceRecord&) override { return 0; }
    int ReservedOp9(const DeviceRecord&) override { return 0; }
    int ReservedOp10(const DeviceRecord&) override { return 0; }
    int ReservedOp11(const DeviceRecord&) override { return 0; }
    int ReservedOp12(const DeviceRecord&) override { return 0; }
    int ReservedOp13(const DeviceRecord&) override { return 0; }
    int ReservedOp14(const DeviceRecord&) override { return 0; }
    int ReservedOp15(const DeviceRecord&) override { return 0; }
    int ReservedOp17(const DeviceRecord&) override { return 0; }
    int ReservedOp18(const DeviceRecord&) override { return 0; }
    int ReservedOp19(const DeviceRecord&) override { return 0; }
};
