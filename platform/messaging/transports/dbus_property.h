#pragma once

#include <QMetaType>
#include <QString>
#include <QVariantMap>

// A property of a peer's answer that must be of one type: false when it is missing or of
// another (a peer of another version, or a bad one), and nothing is read from it then.
template <typename T> bool TakeProperty(const QVariantMap& props, const QString& key, T* value) {
    const QVariant v = props.value(key);
    if (v.metaType() != QMetaType::fromType<T>())
        return false;
    *value = v.value<T>();
    return true;
}
