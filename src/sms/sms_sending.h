#pragma once

#include "sms/sms_account.h"
#include "store/database.h"
#include "store/outcome.h"
#include "store/session.h"

#include <QString>
#include <QStringList>

#include <optional>

// The pages "自定义号码发送短信" and "短信发送设置" of the SMS window.

// The numbers of a typed list, one per line; lines that hold nothing but
// blanks (the break after the last number) are no numbers.
QStringList MobileLines(const QString& list);

// The numbers go to the gateway this many to a request, so that a long list
// shows how far it got and can be stopped between two requests.
constexpr int kNumbersPerRequest = 100;

// "发送短信": the list and the text as typed to the logged-in account, in
// requests of kNumbersPerRequest numbers. Refused while logged out (warning,
// focus on the account), with an empty list or text (warnings), with a
// character GBK cannot carry (error); a gateway refusal or failure is told
// and ends the sending. Success: "短信发送成功！". Once any number went, the
// remaining count is asked for anew.
Outcome SendFreeText(SmsLoginState& state, const QString& numbers, const QString& text);

// The same sending one request at a time, for the window, which asks the
// gateway off its thread: made on the window's thread from the fields and
// the login (the lines to post hold the account, so that nothing else of the
// state is read meanwhile), then each line posted and its exchange taken
// in turn until no line is left.
class FreeTextSending {
public:
    FreeTextSending(const SmsLoginState& state, const QString& numbers, const QString& text);

    // The refusal before anything is sent; done when the sending may start.
    const Outcome& refusal() const { return refusal_; }
    // The next line to post: the next numbers, then the balance once any
    // number went; none once the sending is over.
    std::optional<QByteArray> nextLine();
    // What the gateway said to the line posted last.
    void take(const GatewayExchange& exchange);
    // "停止发送": no further numbers go; the request under way is answered first.
    void stop() { stopped_ = true; }

    int sent() const { return sent_; }
    int total() const { return int(mobiles_.size()); }
    // Once over: what the operator is told, the remaining count taken into the state.
    Outcome outcome(SmsLoginState& state) const;

private:
    QStringList mobiles_;
    QString account_;
    QString password_;
    QString text_;
    Outcome refusal_ = Outcome::done();
    QString failure_; // the gateway's refusal or failure that ended the sending
    MessageIcon failureIcon_ = MessageIcon::Error;
    int sent_ = 0;
    int asked_ = 0; // numbers in the request under way
    bool stopped_ = false;
    bool balanceAsked_ = false;
    std::optional<QString> overage_;
};

// "检查手机号": every number has exactly 11 characters, all digits. A wrong
// one is told with badLine its line in the list (counting every line).
struct NumberCheck {
    Outcome outcome;
    int badLine = -1;
};
NumberCheck CheckMobileNumbers(const QString& numbers);

// "保存": stores the two switches in [短信设置] and in the state.
Outcome SaveNoticeSwitches(Database& db, SmsLoginState& state, bool consumptionNotice, bool rechargeNotice);
