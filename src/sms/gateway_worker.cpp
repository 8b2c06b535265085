#include "sms/gateway_worker.h"

#include "store/secret_text.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <atomic>
#include <exception>

namespace {

class GatewayThread {
public:
    GatewayThread() { pool_.setMaxThreadCount(1); }
    ~GatewayThread() { breakOff(); }

    void ask(const QString& address, QByteArray line, std::function<void(const GatewayExchange&)> done)
    {
        ++pending_;
        const int round = round_;
        pool_.start([this, address, line = std::move(line), done = std::move(done), round]() mutable {
            if (breakOff_) {
                WipeBytes(line); // the program is ending: nothing more leaves
                return;
            }
            GatewayExchange exchange;
            try {
                exchange = AskGateway(address, std::move(line), &breakOff_);
            } catch (const std::exception& error) {
                exchange.failure = QString::fromUtf8(error.what());
            }
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [this, exchange, done = std::move(done), round] {
                    if (round != round_)
                        return; // broken off meanwhile
                    --pending_;
                    done(exchange);
                },
                Qt::QueuedConnection);
        });
    }

    bool pending() const { return pending_ > 0; }

    void breakOff()
    {
        breakOff_ = true;
        pool_.waitForDone();
        breakOff_ = false;
        ++round_;
        pending_ = 0;
    }

private:
    QThreadPool pool_; // one thread: the requests keep their order
    std::atomic_bool breakOff_ = false;
    // Used on the window's thread only.
    int round_ = 0;
    int pending_ = 0;
};

GatewayThread& TheGatewayThread()
{
    static GatewayThread thread;
    return thread;
}

} // namespace

void AskGatewayAside(const QString& address, QByteArray line, std::function<void(const GatewayExchange&)> done)
{
    TheGatewayThread().ask(address, std::move(line), std::move(done));
}

bool GatewayRequestsPending()
{
    return TheGatewayThread().pending();
}

void BreakOffGatewayRequests()
{
    TheGatewayThread().breakOff();
}
