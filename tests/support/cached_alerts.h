#pragma once

#include "bvxdata/bvxdata.h"
#include "data/models/alert_definition_with_metadata_model.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>

// What the alert save tests read back from the caches.

// The cached record of a definition; null when none has the id.
inline std::shared_ptr<AlertDefinitionWithMetadataModel> cachedRecord(qint64 id) {
    for (const auto& record : *bvxdata::bvxAlertDefinitions) {
        if (record->alertDefinition->id == id)
            return record;
    }
    return nullptr;
}

// "linkId:contactId" per link, in list order (-1 for an absent id).
inline QStringList linkTexts(const AlertDefinitionWithMetadataModel& record) {
    QStringList texts;
    for (const auto& link : record.alertContacts)
        texts.append(QStringLiteral("%1:%2").arg(link->id.value_or(-1)).arg(link->contactId.value_or(-1)));
    return texts;
}
