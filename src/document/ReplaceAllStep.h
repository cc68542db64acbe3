#pragma once

#include "document/DocumentStep.h"
#include "document/SavedTexts.h"

#include <string>
#include <string_view>

namespace tavro::document {

/// The step of a Replace all: it keeps only the old texts of the entries that changed; a
/// redo runs the same replacement again, which changes the same entries the same way.
class ReplaceAllStep : public DocumentStep
{
public:
    ReplaceAllStep(DocumentSession &session, SavedTexts before, std::string_view find,
                   std::string_view replacement);

protected:
    int makeAgain() override;
    int takeBack() override;

private:
    SavedTexts m_before;
    std::string m_find;
    std::string m_replacement;
};

} // namespace tavro::document
