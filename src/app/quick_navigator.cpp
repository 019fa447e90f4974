#include "app/quick_navigator.h"

#include "services/navigator_service.h"

QuickNavigator::QuickNavigator(QObject* parent) : QObject(parent) {
    NavigationService::instance().attach(this);
}

QuickNavigator::~QuickNavigator() {
    NavigationService::instance().detach(this);
}
