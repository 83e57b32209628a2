#include "platform/ui/icon_control.h"

CIconControl::CIconControl(ICommandTarget* dialog, int id, const QIcon& icon, int size,
                           QWidget* parent)
    : QLabel(parent), CControl(dialog, id), m_icon(icon) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (!icon.isNull())
        setPixmap(icon.pixmap(size, size));
}
