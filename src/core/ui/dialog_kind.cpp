/*
 * Derives each component name and the list of kinds from DialogKind's Qt meta-enum, so adding an
 * enumerator needs no edit here.
 */
#include "core/ui/dialog_kind.h"

#include <QMetaEnum>

namespace {

QMetaEnum dialogKindEnum() {
    return QMetaEnum::fromType<DialogKind>();
}

} // namespace

QString dialogComponentName(DialogKind kind) {
    return QLatin1String(dialogKindEnum().valueToKey(int(kind))) + QStringLiteral("Dialog");
}

QList<DialogKind> allDialogKinds() {
    const QMetaEnum kinds = dialogKindEnum();
    QList<DialogKind> list;
    for (int index = 0; index < kinds.keyCount(); ++index)
        list.append(DialogKind(kinds.value(index)));
    return list;
}
