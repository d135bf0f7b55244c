/*
 * Fills text fields from stored values whenever the component is enabled; a value that changes
 * while it stays enabled shows at the next enable.
 */
#include "core/DataText.h"

#include "core/TextFormat.h"
#include "platform/CloneMap.h"
#include "platform/Text.h"

namespace Orvel::Core::UIControls {

void DataText::TextData::UpdateValue() const {
    if (textField) {
        textField->text = TextFormat::Format(format, {GameManager::GetGameData(dataType, key)});
    }
}

void DataText::OnCloned(const Platform::CloneMap& map) {
    for (TextData& data : textDatas) {
        // Points the copied entry at the field the clone map gives for it.
        data.textField = map.Remap(data.textField);
    }
}

void DataText::OnEnable() {
    for (const TextData& data : textDatas) {
        data.UpdateValue();
    }
}

}  // namespace Orvel::Core::UIControls
