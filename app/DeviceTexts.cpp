#include "DeviceTexts.h"

#include "LocalText.h"
#include "Strings.h"

namespace {
constexpr int IDS_NOT_AVAILABLE = 120;   // "N/A"
}

QString ProductText(uint8_t productKind)
{
    switch (productKind) {
    case 0: return QStringLiteral("Server");
    case 1: return QStringLiteral("1 Door");
    case 2: return QStringLiteral("2 Door");
    case 4: return QStringLiteral("4 Door");
    default: return LoadString(IDS_NOT_AVAILABLE);
    }
}

QString ModelText(uint8_t model)
{
    switch (model) {
    case 1: return QStringLiteral("Tundra");
    case 2: return QStringLiteral("Summit");
    case 3: return QStringLiteral("Meridian");
    case 5: return QStringLiteral("Door");
    case 7: return QStringLiteral("Elevator");
    default: return LoadString(IDS_NOT_AVAILABLE);
    }
}

QString TypeText(uint16_t typeNumber)
{
    if (typeNumber >= 1 && typeNumber <= 512)
        return QString::number(typeNumber);
    return LoadString(IDS_NOT_AVAILABLE);
}

QString LicensedText(uint8_t licensed)
{
    return licensed == 1 ? QStringLiteral("Yes") : QStringLiteral("No");
}

QString RecordText(const char* field, std::size_t width)
{
    const std::string_view text = localtext::ReadField(field, width);
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}
