/*
 * Filters the common schemas into two lists, a full one and a display one without internal
 * properties, each built when it is first asked for. Callers get a reference to the same list
 * every time, so a change made through it is seen by all of them.
 */
#include "SchemaDefinitions.h"

namespace OrvoUI {

namespace {

/// Never shown: the output carries one time code of its own.
constexpr char kAltTimecode[] = "altTimecode";

kesmetadata::SchemaList& ListOf(bool inDisplay)
{
    // Never freed, so the references handed out stay valid during static destruction too.
    static auto* const lists = new kesmetadata::SchemaList[2];
    kesmetadata::SchemaList& list = lists[inDisplay ? 1 : 0];
    if (list.empty()) BuildSchemaDefinitions(list, inDisplay);
    return list;
}

} // namespace

void BuildSchemaDefinitions(kesmetadata::SchemaList& outList, bool inDisplay)
{
    outList.clear();
    for (const auto& source : kesmetadata::CommonSchemaDefinitions()) {
        // A copy, because its property list is cut down while the shared definition must keep all
        // of its properties.
        auto schema = std::make_shared<kesmetadata::SchemaDefinition>(*source);
        schema->Properties.clear();
        for (const auto& property : source->Properties) {
            if (inDisplay && property.Internal) continue;
            if (property.Name == kAltTimecode) continue;
            schema->Properties.push_back(property);
        }
        if (!schema->Properties.empty()) outList.push_back(std::move(schema));
    }
}

kesmetadata::SchemaList& GetSchemaDefinitions()
{
    return ListOf(false);
}

kesmetadata::SchemaList& GetDisplaySchemaDefinitions()
{
    return ListOf(true);
}

kesmetadata::SchemaIterator SchemaBegin(const kesmetadata::SchemaList& inList)
{
    return kesmetadata::SchemaRange(inList).begin();
}

kesmetadata::SchemaIterator SchemaEnd(const kesmetadata::SchemaList& inList)
{
    return kesmetadata::SchemaRange(inList).end();
}

} // namespace OrvoUI
