#pragma once

#include <QWidget>

// 报表样例: one button per report layout, captioned with the report's caption;
// each opens its sample in the print preview, for a person or a test driver
// to look at every layout without a database.
class ReportSamplesWindow : public QWidget {
    Q_OBJECT

public:
    explicit ReportSamplesWindow(QWidget* parent = nullptr);
};
