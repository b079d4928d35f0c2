// The request core's network thread, on an engine of the test's own: every
// transfer handed to it hears that it ended, also when the thread stops
// meanwhile and another thread hands transfers over as it does.

#include "net/CurlEngine.h"
#include "support/FreePort.h"

#include <QTest>
#include <QUrl>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

class TestNetEngine : public QObject {
    Q_OBJECT
private slots:
    void everyTransferEndsAcrossStops()
    {
        const quint16 port = freePort();
        QVERIFY(port);
        // No one listens there: each transfer ends at once, refused.
        const QUrl refused(QStringLiteral("http://127.0.0.1:%1/").arg(port));
        net::CurlEngine engine;
        std::atomic<int> added { 0 };
        std::atomic<int> ended { 0 };
        std::atomic<bool> adding { true };
        std::vector<std::shared_ptr<net::Transfer>> transfers;
        std::thread hands([&] {
            while (adding) {
                auto transfer = std::make_shared<net::Transfer>();
                transfer->url = refused;
                transfer->verb = "GET";
                transfer->maxBytes = 1024;
                transfer->stallMs = 10000;
                transfer->deadlineMs = 10000;
                transfer->post = [&ended](bool last) {
                    if (last)
                        ++ended;
                };
                transfers.push_back(transfer);
                ++added;
                engine.add(std::move(transfer));
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        });
        // Stopped again and again while transfers come.
        for (int stop = 0; stop < 100; ++stop) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            engine.stop(false);
        }
        adding = false;
        hands.join();
        QVERIFY(added > 100);
        QTRY_COMPARE_WITH_TIMEOUT(ended.load(), added.load(), 10000);
        for (const auto& transfer : transfers)
            QCOMPARE(transfer->outcome.failure, net::Failure::unreachable);
    }
};

QTEST_GUILESS_MAIN(TestNetEngine)
#include "tst_netengine.moc"
