#pragma once

#include <QString>

class View;

// The rows a list shows, with its column titles, as comma-separated text
// (a cell with a comma, quote or line break in quotes) that a spreadsheet
// opens: UTF-8 with a byte-order mark, lines ended by CR LF.
QByteArray ListAsCsv(const View& list);
// Writes it to the file; false when the file cannot be written.
bool ExportListCsv(const View& list, const QString& path);
