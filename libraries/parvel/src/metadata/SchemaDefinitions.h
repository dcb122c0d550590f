#pragma once

#include "kesmetadata/Schema.h"

namespace OrvoUI {

/// The common schemas as the metadata dialogs show them: every property but "altTimecode". Built on first use and
/// kept for the process.
kesmetadata::SchemaList& GetSchemaDefinitions();
/// The same without the properties that the creator application writes itself: what an export template offers.
kesmetadata::SchemaList& GetDisplaySchemaDefinitions();
/// Fills the list from the common schemas, leaving out schemas that keep no property.
void BuildSchemaDefinitions(kesmetadata::SchemaList& outList, bool inDisplay);

/// The view takes a list as a begin and an end.
kesmetadata::SchemaIterator SchemaBegin(const kesmetadata::SchemaList& inList);
kesmetadata::SchemaIterator SchemaEnd(const kesmetadata::SchemaList& inList);

} // namespace OrvoUI
