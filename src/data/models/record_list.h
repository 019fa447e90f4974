#pragma once

#include "data/models/json_fields.h"

#include <memory>
#include <string_view>
#include <vector>

// Records of one list made in one allocation: each pointer shares the block, so the answers of tens of
// thousands of records cost one allocation per list instead of one per record. A record kept alive keeps
// its siblings' memory.
template <class Record> std::vector<std::shared_ptr<Record>> sharedRecords(std::vector<Record> records) {
    if (records.empty()) // no block to share
        return {};
    const auto block = std::make_shared<std::vector<Record>>(std::move(records));
    std::vector<std::shared_ptr<Record>> pointers;
    pointers.reserve(block->size());
    for (Record& record : *block)
        pointers.emplace_back(block, &record);
    return pointers;
}

// Converts to the record read from the element, so that a vector builds the record in place.
template <class Record> struct ReadFromJson {
    JsonValue element;
    operator Record() const { return Record::fromJson(element); }
};

// Each element of a list read by Record::fromJson; an element that is not an object fails, naming the list
// and the position.
template <class Record>
std::vector<std::shared_ptr<Record>> readRecordList(JsonArray list, std::string_view name) {
    std::vector<Record> records;
    records.reserve(list.size());
    size_t index = 0;
    for (JsonValue element : list) {
        (void)asElementObject(element, name, index);
        records.emplace_back(ReadFromJson<Record>{element});
        ++index;
    }
    return sharedRecords(std::move(records));
}
