#pragma once

#include <memory>

#include "platform/core/component.hpp"
#include "progress/save_object.hpp"

namespace game {

// A scene's save holder: the record the scene's components read and change, with Save and Load for it.
//
// Every holder of one scene shares one record, so a save by one component can never overwrite a change
// that another component made through a different holder. The first holder of a scene to be used brings
// its initial record (the value the scene gives it); the others join that record. Give every holder of a
// scene the same initial record so the first save file does not depend on which is used first.
class SaveTest : public engine::Component {
public:
    explicit SaveTest(::game::SaveObject initialRecord = {});

    // The shared record. Reach it through the holder each time: Load replaces its contents.
    ::game::SaveObject& SaveObject();

    // Writes the record to the save file (see SaveManager::save: nothing when unchanged, once at the end of
    // an open SaveManager::Change).
    void Save();
    // Replaces the record with the one in the save file. Without a usable file, the holder's initial record
    // (the first-start record) is used, and written when the file is missing or was kept aside as invalid.
    void Load();

private:
    std::shared_ptr<::game::SaveObject> record_;
    ::game::SaveObject initialRecord_;
};

}  // namespace game
