/*
 * Holds the shown HMI and makes each loaded one the global current HMI before signalling, so the
 * name property rereads.
 */
#include "screens/hmi_editor/hmi_editor.h"

#include "bvxdata/bvxdata.h"
#include "data/models/hmi_model.h"

HmiEditor::HmiEditor(QObject* parent) : QObject(parent) {}

HmiEditor::~HmiEditor() = default;

void HmiEditor::loadHmi(std::shared_ptr<HmiModel> hmi) {
    _hmi = std::move(hmi);
    bvxdata::currentHmi = _hmi;
    emit hmiLoaded();
}

QString HmiEditor::hmiName() const {
    return _hmi ? _hmi->name : QString();
}
