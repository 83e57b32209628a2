#include "platform/ui/image_list.h"

#include "platform/ui/device_window.h"

#include <cstddef>

CImageList::CImageList(int width, int height, std::uint32_t /*flags*/, int initial, int /*grow*/)
    : m_size(width, height), m_displaySize(m_size) {
    // Without a device window the display size stays equal to the nominal size.
    if (CDeviceWindow::Exists()) {
        const CDeviceWindow& device = CDeviceWindow::Instance();
        m_displaySize = QSize(device.Scaled(width), device.Scaled(height));
    }
    if (initial > 0)
        m_images.reserve(static_cast<std::size_t>(initial));
}

int CImageList::AddIcon(const QIcon& icon) {
    // A default-constructed list has an empty size and therefore takes no icons.
    if (icon.isNull() || IsNull())
        return -1;
    // Render once at the list's size so every row shows the same image size.
    QIcon sized;
    sized.addPixmap(icon.pixmap(m_displaySize));
    m_images.push_back(sized);
    return Count() - 1;
}

QIcon CImageList::Image(int index) const {
    if (index < 0 || index >= Count())
        return {};
    return m_images[static_cast<std::size_t>(index)];
}
