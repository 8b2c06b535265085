#pragma once

#include "ui/TVelaPreview.h"
#include "ui/window_registry.h"

#include <QApplication>

// The preview shown as its caller shows it, but without the modal loop, so
// that the test can press its buttons.
inline TVelaPreview& Shown(const ReportDocument& doc)
{
    TVelaPreview& window = Window<TVelaPreview>();
    window.reset(doc);
    window.show();
    QApplication::processEvents();
    return window;
}
