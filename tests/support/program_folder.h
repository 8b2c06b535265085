#pragma once

#include "qt_printers.h"
#include "store/data_module.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

// A fresh program folder for one test: a new database made by the
// installation code (copied from one made once per test run, to keep the
// key derivation and password hashing off every test), its key file, and the
// data module of the run connected to it. The session starts with the super
// user on 2026-12-20 10:30; windows made during the test are destroyed with it.
class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();

    QString path() const { return dir_.path(); }
    QString databasePath() const;
    TglossdeskDMForm& dm() { return *dm_; }
    Database& db() { return dm_->mainADOC; }

private:
    QTemporaryDir dir_;
    std::unique_ptr<TglossdeskDMForm> dm_;
};
