#include "FieldText.h"

QString LeadingUnits(const QString& text, qsizetype units) {
    if (text.size() <= units) return text;
    if (units > 0 && text.at(units - 1).isHighSurrogate() && text.at(units).isLowSurrogate()) --units;
    return text.left(units);
}

QByteArray LeadingUnits8(const QString& text, qsizetype units) {
    return LeadingUnits(text, units).toLocal8Bit();
}
