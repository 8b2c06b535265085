/*
 * Writes one member row with bound values and reads a whole file as bytes, so tests have data to
 * change and exact contents to compare.
 */
#include "maintenance_fixtures.h"

#include "store/database.h"

#include <QFile>

void AddMember(Database& db, const QString& card, const QString& name, double balance, qint64 points)
{
    // The total is a fixed 250.5, so clearing it to 0 shows.
    db.ExecStatement(QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名],[卡内余额],[会员积分],[累计消费]) "
                                    "values(:hykh,:hyxm,:ye,:jf,:lj)"),
                     {{QStringLiteral("hykh"), card}, {QStringLiteral("hyxm"), name}, {QStringLiteral("ye"), balance},
                      {QStringLiteral("jf"), points}, {QStringLiteral("lj"), 250.5}});
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
