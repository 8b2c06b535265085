#pragma once

#include <QList>
#include <QWidget>

#include <typeindex>
#include <unordered_map>

// Every window of the program exists once for the run: created on first use
// (start-up creates them in a fixed order) and reused afterwards.
class WindowRegistry {
public:
    static WindowRegistry& instance();

    template <class T> T& get()
    {
        QWidget*& window = windows_[std::type_index(typeid(T))];
        if (!window) {
            window = new T;
            order_.append(window);
        }
        return *static_cast<T*>(window);
    }

    // The windows in the order they were created.
    const QList<QWidget*>& all() const { return order_; }
    // Ends the run's windows (tests start every case with none).
    void destroyAll();

private:
    std::unordered_map<std::type_index, QWidget*> windows_;
    QList<QWidget*> order_;
};

template <class T> T& Window()
{
    return WindowRegistry::instance().get<T>();
}
