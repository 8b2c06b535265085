#pragma once

#include <QByteArray>
#include <QList>

#include <functional>

// What a child process handed back: its report, or how it ended without one.
struct ChildReport {
    QByteArray text;
    int signal = 0; // the signal that ended the child, 0 when it exited
};

// Runs job(i) for every i in [0, count), each in a forked child process, a few
// at a time; a child hands back what job returns. Children share nothing with
// each other or with this process after the fork.
QList<ChildReport> RunInChildren(int count, const std::function<QByteArray(int)>& job);

// Runs body in a forked child and tells how it ended: 0 for an exit, else the signal.
int SignalEndingChild(const std::function<void()>& body);
