#include "ui/window_registry.h"

WindowRegistry& WindowRegistry::instance()
{
    static WindowRegistry registry;
    return registry;
}

void WindowRegistry::destroyAll()
{
    // Newest first: later windows may refer to earlier ones.
    for (auto it = order_.rbegin(); it != order_.rend(); ++it)
        delete *it;
    order_.clear();
    windows_.clear();
}
