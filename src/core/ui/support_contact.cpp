/*
 * Each getter asks the application settings on every call; nothing is stored here.
 */
#include "core/ui/support_contact.h"

#include "services/app_settings.h"

QString SupportContact::phone() const {
    return AppSettings::instance().supportPhone();
}

QString SupportContact::email() const {
    return AppSettings::instance().supportEmail();
}
