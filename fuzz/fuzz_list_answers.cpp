// The list answers read one element at a time (devices, latest values) against the same answers read
// from one document of the whole text: whenever the element reading gives records, the whole reading
// must succeed with the same ones; the elements handed out must be those of the whole document, found
// alike by either scan; an unparsed document must tell JSON from not JSON, and give the same text, as a
// parsed one. Any difference aborts, which libFuzzer reports as a finding.
#include "fuzz_input.h"

#include "data/api/json_array_elements.h"

#include "data/models/device_model.h"
#include "data/models/value_model.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

namespace {

void differ(const char* what) {
    std::fprintf(stderr, "element reading and whole reading differ: %s\n", what);
    std::abort();
}

template <class Read> std::optional<QString> failureOf(Read read) {
    try {
        read();
    } catch (const FormatException& failure) {
        return failure.message();
    }
    return std::nullopt;
}

bool sameChannels(const DeviceModel& one, const DeviceModel& other) {
    if (one.channels.has_value() != other.channels.has_value())
        return false;
    if (!one.channels)
        return true;
    const auto& left = *one.channels;
    const auto& right = *other.channels;
    if (left.size() != right.size())
        return false;
    for (std::size_t at = 0; at < left.size(); ++at) {
        if (!left[at]->readsAlike(*right[at]) || left[at]->alertsActive != right[at]->alertsActive)
            return false;
    }
    return true;
}

bool sameSnoozes(const DeviceModel& one, const DeviceModel& other) {
    if (one.snoozes->size() != other.snoozes->size())
        return false;
    for (std::size_t at = 0; at < one.snoozes->size(); ++at) {
        if ((*one.snoozes)[at]->toJson() != (*other.snoozes)[at]->toJson())
            return false;
    }
    return true;
}

bool sameDevices(const bvxdata::SharedList<DeviceModel>& left, const bvxdata::SharedList<DeviceModel>& right) {
    const auto plain = [](const DeviceModel& d) {
        return std::tie(d.id, d.name, d.serialNumber, d.latitude, d.longitude, d.timezone, d.timezoneId,
                        d.samplePeriod, d.locationId, d.accountId, d.partNumber, d.alertsActive);
    };
    if (left->size() != right->size())
        return false;
    for (std::size_t at = 0; at < left->size(); ++at) {
        const DeviceModel& one = *(*left)[at];
        const DeviceModel& other = *(*right)[at];
        // NaN never comes from JSON, so == on the numbers is exact enough here.
        if (plain(one) != plain(other) || !sameChannels(one, other) || !sameSnoozes(one, other))
            return false;
    }
    return true;
}

bool sameValues(const ValueModel::ByDevice& left, const ValueModel::ByDevice& right) {
    if (left.size() != right.size())
        return false;
    for (const auto& [deviceId, values] : left) {
        const auto found = right.find(deviceId);
        if (found == right.end() || values->size() != found->second->size())
            return false;
        for (std::size_t at = 0; at < values->size(); ++at) {
            const ValueModel& one = *(*values)[at];
            const ValueModel& other = *(*found->second)[at];
            if (std::tie(one.channelId, one.valueAsString, one.units, one.timeStamp) !=
                std::tie(other.channelId, other.valueAsString, other.units, other.timeStamp))
                return false;
        }
    }
    return true;
}

std::string minified(JsonValue value) {
    return simdjson::minify(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<JsonDocumentPointer> whole = fuzz::parse(data, size);
    const JsonDocumentPointer unparsed = JsonDocument::unparsed(text);
    const JsonElements elements = [&unparsed](const std::function<void(JsonValue)>& each) {
        return unparsed->forEachElement(each);
    };

    // The scan 16 bytes at a time finds what the chosen one finds.
    const auto spans = [&text](bool narrow) {
        std::vector<std::pair<std::size_t, std::size_t>> found;
        const bool whole = findArrayElements(text.constData(), std::size_t(text.size()),
                                             [&found](std::size_t begin, std::size_t end) {
                                                 found.emplace_back(begin, end);
                                                 return true;
                                             },
                                             narrow);
        return std::pair(whole, found);
    };
    if (spans(true) != spans(false))
        differ("the spans of the two scans");

    std::vector<std::string> handedOut;
    const bool sliced = elements([&handedOut](JsonValue element) { handedOut.push_back(minified(element)); });
    if (sliced) {
        if (!whole || !(*whole)->root().is_array())
            differ("elements handed out of a text that is no JSON array");
        std::vector<std::string> inWhole;
        for (JsonValue element : (*whole)->root().get_array().value_unsafe())
            inWhole.push_back(minified(element));
        if (handedOut != inWhole)
            differ("the elements");
    }

    const std::optional<bvxdata::SharedList<DeviceModel>> devices = DeviceModel::listFromElements(elements);
    const std::optional<ValueModel::ByDevice> values = ValueModel::batchFromElements(elements);
    if (whole) {
        bvxdata::SharedList<DeviceModel> wholeDevices;
        ValueModel::ByDevice wholeValues;
        const std::optional<QString> devicesFailure =
            failureOf([&] { wholeDevices = DeviceModel::listFromJson((*whole)->root()); });
        const std::optional<QString> valuesFailure =
            failureOf([&] { wholeValues = ValueModel::batchFromJson((*whole)->root()); });
        if (devices && (devicesFailure || !sameDevices(*devices, wholeDevices)))
            differ("the devices");
        if (values && (valuesFailure || !sameValues(*values, wholeValues)))
            differ("the values");
    } else if (devices || values) {
        differ("records read from a text that is not JSON");
    }

    // The unparsed document parsed on demand, as a reader that cannot take it element by element does.
    if (unparsed->isJson() != whole.has_value())
        differ("JSON or not");
    if (whole) {
        if (unparsed->text() != (*whole)->text())
            differ("the text");
    } else if (unparsed->text() != QString::fromUtf8(text)) {
        differ("the text that is not JSON");
    }
    return 0;
}
