#pragma once

#include "store/outcome.h"

class Database;

// The shop's own data, the single row of [用户信息].
struct CompanyInfo {
    QString name;
    QString phone;
    QString email;
    QString website;
    QString address;
};

CompanyInfo LoadCompanyInfo(Database& db);
// Saves the trimmed fields; refuses an empty name.
Outcome SaveCompanyInfo(Database& db, const CompanyInfo& info);

// The main window's title and the status-bar text that name the shop.
QString MainTitleAfterLogin(const QString& shopName);
QString ShopStatusText(const QString& shopName);
QString OperatorStatusText(const QString& operatorName);
