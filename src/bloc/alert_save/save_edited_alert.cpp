#include "bloc/alert_save/save_edited_alert.h"

#include "data/repository/alert_repository.h"

QCoro::Task<std::optional<QString>>
saveEditedAlert(std::shared_ptr<AlertRepository> alerts, std::shared_ptr<AlertDefinitionModel> definition,
                std::vector<std::shared_ptr<AlertContactLinkModel>> contactLinks,
                std::vector<qint64> removedContactIds) {
    (void)alerts;
    (void)definition;
    (void)contactLinks;
    (void)removedContactIds;
    co_return std::nullopt;
}
