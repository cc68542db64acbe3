#pragma once

#include "document/DocumentStep.h"
#include "document/EntryChanges.h"

namespace tavro::document {

/// A step of one or more entry changes: a text, an ID with its move, an added or deleted
/// entry, or all that an import or an add of missing entries did.
class EntryChangesStep : public DocumentStep
{
public:
    EntryChangesStep(DocumentSession &session, EntryChanges changes);

protected:
    int makeAgain() override;
    int takeBack() override;

private:
    EntryChanges m_changes;
};

} // namespace tavro::document
