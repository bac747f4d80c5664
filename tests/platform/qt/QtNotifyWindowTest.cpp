// A window's message channel for the engine: order of posts, sends that run on the
// window's thread while the sender waits, and every way a send can be given up without
// leaving its sender waiting or running the handler late.

#include "OnFirstDelivery.h"
#include "QtNotifyWindow.h"

#include "Protocol.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>

#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace {

struct Delivery {
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
    bool onWindowThread;
    bool operator==(const Delivery&) const = default;
};

}   // namespace

class QtNotifyWindowTest : public QObject {
    Q_OBJECT

private slots:
    void postsArriveInOrderFromAnyThread();
    void sendRunsHandlerOnWindowThreadWhileSenderWaits();
    void sendOnWindowThreadCallsDirectly();
    void givenUpSendNeverRunsHandler_data();
    void givenUpSendNeverRunsHandler();
    void closedChannelDeliversNothing();

private:
    std::vector<Delivery> deliveries;
    // Tested as the window layer hands it out.
    std::unique_ptr<CMessageChannel> MakeChannel()
    {
        deliveries.clear();
        return std::make_unique<QtNotifyWindow>([this](uint32_t message, uintptr_t wParam, intptr_t lParam) {
            deliveries.push_back({message, wParam, lParam, QThread::currentThread() == thread()});
        });
    }
};

void QtNotifyWindowTest::postsArriveInOrderFromAnyThread()
{
    auto channel = MakeChannel();
    std::thread([&] {
        for (int i = 0; i < 3; ++i)
            channel->Post(WM_ENGINE_NOTIFY, ERR_RECV, i);
    }).join();
    channel->Post(WM_ENGINE_STOPPED, 0, 0);
    QVERIFY(deliveries.empty());   // queued, not called
    QTRY_COMPARE(deliveries.size(), std::size_t{4});
    QCOMPARE(deliveries, (std::vector<Delivery>{{WM_ENGINE_NOTIFY, ERR_RECV, 0, true},
                                                {WM_ENGINE_NOTIFY, ERR_RECV, 1, true},
                                                {WM_ENGINE_NOTIFY, ERR_RECV, 2, true},
                                                {WM_ENGINE_STOPPED, 0, 0, true}}));
}

void QtNotifyWindowTest::sendRunsHandlerOnWindowThreadWhileSenderWaits()
{
    int seenBySender = -1;
    const std::unique_ptr<CMessageChannel> channel =
        std::make_unique<QtNotifyWindow>([&](uint32_t, uintptr_t, intptr_t lParam) {
            // The sender's storage is valid while it waits.
            *reinterpret_cast<int*>(lParam) += 1;
            QVERIFY(QThread::currentThread() == thread());
        });
    std::promise<bool> sent;
    std::future<bool> result = sent.get_future();
    std::thread sender([&] {
        int value = 41;
        const bool handled = channel->Send(WM_ENGINE_NOTIFY, SCAN_MSG_DEVICE, reinterpret_cast<intptr_t>(&value), {});
        seenBySender = value;
        sent.set_value(handled);
    });
    QTRY_VERIFY(result.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
    sender.join();
    QVERIFY(result.get());
    QCOMPARE(seenBySender, 42);
}

void QtNotifyWindowTest::sendOnWindowThreadCallsDirectly()
{
    auto channel = MakeChannel();
    QVERIFY(channel->Send(WM_ENGINE_NOTIFY, SCAN_MSG_DEVICE, 7, {}));
    QCOMPARE(deliveries, (std::vector<Delivery>{{WM_ENGINE_NOTIFY, SCAN_MSG_DEVICE, 7, true}}));
}

// The sender waits in Send; the window's thread, about to handle the message, ends it in
// one of these ways instead. The sender must get false promptly and the handler never run.
void QtNotifyWindowTest::givenUpSendNeverRunsHandler_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("sender abandons") << "abandon";
    QTest::newRow("channel closed") << "close";
    QTest::newRow("message dropped unhandled") << "drop";   // as when its channel is destroyed
}

void QtNotifyWindowTest::givenUpSendNeverRunsHandler()
{
    QFETCH(QString, how);

    auto channel = MakeChannel();
    std::stop_source abandon;
    std::promise<bool> sent;
    std::future<bool> result = sent.get_future();
    bool senderReturnedWhileBusy = false;

    // At this point the message is queued and its sender certainly waiting.
    OnFirstDelivery windowThreadBusy(WM_ENGINE_NOTIFY, [&] {
        if (how == "abandon") {
            abandon.request_stop();
            senderReturnedWhileBusy = result.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        } else if (how == "close") {
            channel->Close();
        }
        return how == "drop" ? OnFirstDelivery::Drop : OnFirstDelivery::Deliver;
    });
    std::thread sender(
        [&] { sent.set_value(channel->Send(WM_ENGINE_NOTIFY, SCAN_MSG_DEVICE, 1, abandon.get_token())); });

    QTRY_VERIFY(windowThreadBusy.done());
    QCOMPARE(result.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    sender.join();
    if (how == "abandon")
        QVERIFY(senderReturnedWhileBusy);
    QCOMPARE(result.get(), false);
    QCoreApplication::sendPostedEvents();
    QVERIFY(deliveries.empty());
}

void QtNotifyWindowTest::closedChannelDeliversNothing()
{
    auto channel = MakeChannel();
    channel->Post(WM_ENGINE_NOTIFY, ERR_BIND, 0);   // queued before the close
    channel->Close();
    channel->Post(WM_ENGINE_NOTIFY, ERR_BIND, 0);
    QVERIFY(!channel->Exists());
    QCOMPARE(channel->Send(WM_ENGINE_NOTIFY, SCAN_MSG_DEVICE, 0, {}), false);
    std::thread([&] { QCOMPARE(channel->Send(WM_ENGINE_NOTIFY, SCAN_MSG_DEVICE, 0, {}), false); }).join();
    QCoreApplication::sendPostedEvents();
    QVERIFY(deliveries.empty());
}

QTEST_MAIN(QtNotifyWindowTest)
#include "QtNotifyWindowTest.moc"
