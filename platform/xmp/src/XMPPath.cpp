/*
 * Turns a textual property path into a place in the tree of property nodes, and maps alias names
 * to the properties they stand for. Resolve has ParsePath split the text into steps, with an alias
 * at the start already replaced, then walks the tree step by step, creating what is missing when
 * asked. It returns the node with its parent, which is what Remove needs to delete it.
 * NormalizeAliases renames properties already stored under an alias, reading the same table
 * through FindAlias.
 */
#include "XMPNode.h"

#include <algorithm>
#include <charconv>

namespace xmp::detail {

namespace {

// Alias suffixes go through ParseSelector like a caller's own text, so they must be complete
// selectors with both brackets.
constexpr std::string_view kFirstItem = "[1]";
constexpr std::string_view kDefaultLanguage = "[?xml:lang=\"x-default\"]";

// An entry matches on namespace and name together, as names such as Author occur under several
// namespaces. A target without a suffix is a plain rename; one with a suffix leads to a single
// item of an array.
struct Alias {
    std::string_view mNamespace;
    std::string_view mName;
    AliasTarget mTarget;
};

// The aliases that the XMP standard defines: older names that stand for a Dublin Core or XMP property.
constexpr Alias kAliases[] = {
    {xmp::ns::kXMP, "Author", {xmp::ns::kDC, "creator", kFirstItem, kXMPArraySeq}},
    {xmp::ns::kXMP, "Authors", {xmp::ns::kDC, "creator", {}, 0}},
    {xmp::ns::kXMP, "Description", {xmp::ns::kDC, "description", {}, 0}},
    {xmp::ns::kXMP, "Format", {xmp::ns::kDC, "format", {}, 0}},
    {xmp::ns::kXMP, "Keywords", {xmp::ns::kDC, "subject", {}, 0}},
    {xmp::ns::kXMP, "Locale", {xmp::ns::kDC, "language", {}, 0}},
    {xmp::ns::kXMP, "Title", {xmp::ns::kDC, "title", {}, 0}},
    {xmp::ns::kPDF, "Author", {xmp::ns::kDC, "creator", kFirstItem, kXMPArraySeq}},
    {xmp::ns::kPDF, "BaseURL", {xmp::ns::kXMP, "BaseURL", {}, 0}},
    {xmp::ns::kPDF, "CreationDate", {xmp::ns::kXMP, "CreateDate", {}, 0}},
    {xmp::ns::kPDF, "Creator", {xmp::ns::kXMP, "CreatorTool", {}, 0}},
    {xmp::ns::kPDF, "ModDate", {xmp::ns::kXMP, "ModifyDate", {}, 0}},
    {xmp::ns::kPDF, "Subject", {xmp::ns::kDC, "description", kDefaultLanguage, kXMPArrayAltText}},
    {xmp::ns::kPDF, "Title", {xmp::ns::kDC, "title", kDefaultLanguage, kXMPArrayAltText}},
    {xmp::ns::kPhotoshop, "Author", {xmp::ns::kDC, "creator", kFirstItem, kXMPArraySeq}},
    {xmp::ns::kPhotoshop, "Caption", {xmp::ns::kDC, "description", kDefaultLanguage, kXMPArrayAltText}},
    {xmp::ns::kPhotoshop, "Copyright", {xmp::ns::kDC, "rights", kDefaultLanguage, kXMPArrayAltText}},
    {xmp::ns::kPhotoshop, "Keywords", {xmp::ns::kDC, "subject", {}, 0}},
    {xmp::ns::kPhotoshop, "Marked", {xmp::ns::kXMPRights, "Marked", {}, 0}},
    {xmp::ns::kPhotoshop, "Title", {xmp::ns::kDC, "title", kDefaultLanguage, kXMPArrayAltText}},
    {xmp::ns::kPhotoshop, "WebStatement", {xmp::ns::kXMPRights, "WebStatement", {}, 0}},
    {xmp::ns::kTIFF, "Artist", {xmp::ns::kDC, "creator", kFirstItem, kXMPArraySeq}},
    {xmp::ns::kTIFF, "Copyright", {xmp::ns::kDC, "rights", {}, 0}},
    {xmp::ns::kTIFF, "DateTime", {xmp::ns::kXMP, "ModifyDate", {}, 0}},
    {xmp::ns::kTIFF, "ImageDescription", {xmp::ns::kDC, "description", {}, 0}},
    {xmp::ns::kTIFF, "Software", {xmp::ns::kXMP, "CreatorTool", {}, 0}},
    {xmp::ns::kEXIF, "DateTimeDigitized", {xmp::ns::kXMP, "CreateDate", {}, 0}},
};

// The text of a step decides its kind: /dc:name is a field, /?dc:name a qualifier, [3] an index,
// [last()] the last item and [?xml:lang="en"] a language.
enum class StepKind { kField, kQualifier, kIndex, kLast, kLanguage };

struct Step {
    StepKind mKind = StepKind::kField;
    std::string mNamespace;
    std::string mName; // the language of kLanguage
    // Counts from 1, as in the path; ParseSelector refuses 0.
    std::size_t mIndex = 0;
};

[[noreturn]] void BadPath(std::string_view inPath, std::string_view inWhy)
{
    Fail(kXMPErrBadXPath, "Bad path \"" + std::string(inPath) + "\": " + std::string(inWhy));
}

/// Splits "prefix:name"; the prefix must be registered.
void ParseQualifiedName(std::string_view inPath, std::string_view inName, Step& outStep)
{
    const auto colon = inName.find(':');
    if (colon == std::string_view::npos) BadPath(inPath, "a field or qualifier needs a prefix");
    if (!TXMPMeta::GetNamespaceURI(inName.substr(0, colon), &outStep.mNamespace)) BadPath(inPath, "unknown prefix");
    outStep.mName = inName.substr(colon + 1);
    if (!IsNCName(outStep.mName)) BadPath(inPath, "bad name");
}

// Gives the end of the path when no slash or bracket follows, so the last step needs no special
// case.
std::size_t NameEnd(std::string_view inPath, std::size_t inStart)
{
    const auto end = inPath.find_first_of("/[", inStart);
    return end == std::string_view::npos ? inPath.size() : end;
}

// ioPosition must be at the opening bracket and ends just past the closing one. For
// [?xml:lang="en"] the closing quote is at 13 of the text after the bracket, the language is the 2
// characters from 11, and the position moves on by 1 + 15 = 16.
Step ParseSelector(std::string_view inPath, std::size_t& ioPosition)
{
    const std::string_view rest = inPath.substr(ioPosition + 1);
    Step step;
    std::size_t length = 0;
    if (rest.starts_with("last()]")) {
        step.mKind = StepKind::kLast;
        length = 7;
    } else if (rest.starts_with("?xml:lang=\"")) {
        const auto close = rest.find("\"]", 11);
        if (close == std::string_view::npos) BadPath(inPath, "unclosed language selector");
        step.mKind = StepKind::kLanguage;
        step.mName = rest.substr(11, close - 11);
        length = close + 2;
    } else {
        const auto close = rest.find(']');
        if (close == std::string_view::npos || close == 0) BadPath(inPath, "unclosed index");
        const auto digits = rest.substr(0, close);
        // from_chars reports overflow through ec, but stops quietly at the first character that is
        // no digit, so the pointer test is what refuses 12x.
        const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), step.mIndex);
        if (parsed.ec != std::errc() || parsed.ptr != digits.data() + digits.size() || step.mIndex == 0)
            BadPath(inPath, "bad index");
        step.mKind = StepKind::kIndex;
        length = close + 1;
    }
    ioPosition += 1 + length;
    return step;
}

/// The steps of a path, with an alias at its start replaced by its actual property.
std::vector<Step> ParsePath(std::string_view inNamespace, std::string_view inPath, XMP_OptionBits& ioArrayForm)
{
    if (inNamespace.empty()) Fail(kXMPErrBadSchema, "A property needs a namespace.");
    if (inPath.empty()) BadPath(inPath, "empty");
    std::vector<Step> steps(1);
    std::size_t position = NameEnd(inPath, 0);
    std::string_view first = inPath.substr(0, position);
    // A prefix on the first name is optional, but must stand for the namespace the caller gave. It
    // is then dropped: dc:title and title give the same step.
    if (const auto colon = first.find(':'); colon != std::string_view::npos) {
        std::string uri;
        if (!TXMPMeta::GetNamespaceURI(first.substr(0, colon), &uri) || uri != inNamespace)
            BadPath(inPath, "the prefix is not the property's namespace");
        first.remove_prefix(colon + 1);
    }
    if (!IsNCName(first)) BadPath(inPath, "bad name");
    steps[0].mNamespace = inNamespace;
    steps[0].mName = first;
    while (position < inPath.size()) {
        if (steps.size() >= kMaxPathSteps) BadPath(inPath, "too many steps");
        if (inPath[position] == '[') {
            steps.push_back(ParseSelector(inPath, position));
            continue;
        }
        Step step;
        ++position;
        if (position < inPath.size() && inPath[position] == '?') {
            step.mKind = StepKind::kQualifier;
            ++position;
        }
        const std::size_t end = NameEnd(inPath, position);
        ParseQualifiedName(inPath, inPath.substr(position, end - position), step);
        steps.push_back(std::move(step));
        position = end;
    }
    AliasTarget alias;
    // Only the first step can be an alias; the caller's further steps then apply to the target.
    if (FindAlias(steps[0].mNamespace, steps[0].mName, &alias)) {
        steps[0].mNamespace = alias.mNamespace;
        steps[0].mName = alias.mName;
        if (!alias.mSuffix.empty()) {
            std::size_t at = 0;
            // The item selector goes between the property and the caller's own steps, so a
            // qualifier asked of the TIFF Artist is looked up on item 1 of creator. The form is
            // handed back so that Resolve creates the right kind of array.
            steps.insert(steps.begin() + 1, ParseSelector(alias.mSuffix, at));
            ioArrayForm = alias.mArrayForm;
        }
    }
    return steps;
}

// Folds only ASCII letters, whatever the locale: en-US equals EN-us.
bool EqualsIgnoringCase(std::string_view inLeft, std::string_view inRight)
{
    return std::ranges::equal(inLeft, inRight, [](char inA, char inB) {
        return (inA >= 'A' && inA <= 'Z' ? inA + 32 : inA) == (inB >= 'A' && inB <= 'Z' ? inB + 32 : inB);
    });
}

Node* FindLanguageItem(const Node& inArray, std::string_view inLanguage)
{
    for (const auto& item : inArray.mChildren)
        if (const std::string* language = item->Language(); language && EqualsIgnoringCase(*language, inLanguage))
            return item.get();
    return nullptr;
}

Node* AppendItem(Node& ioArray)
{
    return ioArray.mChildren.Add(std::make_unique<Node>("", kItemName));
}

/// Makes an unformed node an array of that form; false when the node is something else already.
bool MakeArray(Node& ioNode, XMP_OptionBits inForm, bool inCreate)
{
    // An existing array keeps its form, even if it differs from inForm.
    if (ioNode.IsArray()) return true;
    if (!inCreate || !ioNode.IsUnformed()) return false;
    // The bits about qualifiers must survive the change; the other bits give way to the array
    // form.
    ioNode.mOptions = (ioNode.mOptions & (kXMPHasQualifiers | kXMPHasLang | kXMPIsQualifier)) | inForm;
    return true;
}

} // namespace

// Compares exactly, case included. outTarget may be null when only the answer matters, and is left
// untouched when nothing matches.
bool FindAlias(std::string_view inNamespace, std::string_view inName, AliasTarget* outTarget)
{
    for (const auto& alias : kAliases)
        if (alias.mName == inName && alias.mNamespace == inNamespace) {
            if (outTarget) *outTarget = alias.mTarget;
            return true;
        }
    return false;
}

// Without inCreate the tree is not changed, and a step that is missing or does not fit gives an
// empty Location. With inCreate missing nodes are added, and a step that does not fit fails. A
// path that cannot be parsed fails either way.
Location Resolve(Node& inRoot, std::string_view inNamespace, std::string_view inPath, bool inCreate,
                 XMP_OptionBits inArrayForm)
{
    XMP_OptionBits arrayForm = inArrayForm;
    const std::vector<Step> steps = ParsePath(inNamespace, inPath, arrayForm);
    Location location{nullptr, &inRoot, false};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        Node& current = *location.mNode;
        Node* next = nullptr;
        bool isQualifier = false;
        switch (step.mKind) {
        case StepKind::kField:
            // The first step looks among the properties of the root, which needs no structure
            // flag. A later node becomes a structure only if nothing has formed it yet.
            if (i > 0 && !current.IsStruct()) {
                if (!inCreate) return {};
                if (!current.IsUnformed()) BadPath(inPath, "a field of something that is no structure");
                current.mOptions |= kXMPValueIsStruct;
            }
            next = current.FindChild(step.mNamespace, step.mName);
            if (!next && inCreate) next = current.mChildren.Add(std::make_unique<Node>(step.mNamespace, step.mName));
            break;
        case StepKind::kQualifier:
            next = current.FindQualifier(step.mNamespace, step.mName);
            if (!next && inCreate) next = current.AddQualifier(std::make_unique<Node>(step.mNamespace, step.mName));
            isQualifier = true;
            break;
        case StepKind::kIndex:
        case StepKind::kLast:
            if (!MakeArray(current, arrayForm, inCreate)) {
                if (!inCreate) return {};
                BadPath(inPath, "an item of something that is no array");
            }
            // The index is at least 1 here, so taking 1 from it cannot wrap.
            if (step.mKind == StepKind::kIndex && step.mIndex <= current.mChildren.size()) {
                next = current.mChildren[step.mIndex - 1].get();
            } else if (step.mKind == StepKind::kLast && !current.mChildren.empty()) {
                next = current.mChildren.back().get();
            } else if (inCreate) {
                // With 2 items, [3] appends and [4] fails, so that no gaps arise. For last() on an
                // empty array the first item is added.
                if (step.mKind == StepKind::kIndex && step.mIndex != current.mChildren.size() + 1)
                    BadPath(inPath, "items are added at the end");
                next = AppendItem(current);
            }
            break;
        case StepKind::kLanguage:
            // An array of another form passes only while it is empty, and gets the alt-text form
            // below when an item is created.
            if (!MakeArray(current, kXMPArrayAltText, inCreate) ||
                (!(current.mOptions & kXMPArrayIsAltText) && !current.mChildren.empty())) {
                if (!inCreate) return {};
                BadPath(inPath, "a language of something that is no language alternative");
            }
            next = FindLanguageItem(current, step.mName);
            if (!next && inCreate) {
                // The language is checked before the item is appended, so a refused one leaves no
                // item without a language behind.
                CheckValue(step.mName);
                current.mOptions |= kXMPArrayAltText;
                next = AppendItem(current);
                next->AddQualifier(std::make_unique<Node>(xmp::ns::kXML, "lang", step.mName));
                // Sorting can move the new item, but next points to the node, not to a position.
                SortXDefaultFirst(current);
            }
            break;
        }
        if (!next) return {};
        location = {&current, next, isQualifier};
    }
    return location;
}

// An empty Location is ignored, and so is the root, which has no parent. The node is destroyed
// with everything below it, so inLocation must not be used afterwards.
void Remove(const Location& inLocation)
{
    if (!inLocation.mNode || !inLocation.mParent) return;
    auto& holder = inLocation.mIsQualifier ? inLocation.mParent->mQualifiers : inLocation.mParent->mChildren;
    holder.Take(inLocation.mNode);
    if (inLocation.mIsQualifier) inLocation.mParent->UpdateQualifierFlags();
}

void NormalizeAliases(Node& ioRoot)
{
    // Collected first, as taking children out would disturb a loop over them.
    std::vector<const Node*> found;
    for (const auto& property : ioRoot.mChildren)
        if (FindAlias(property->mNamespace, property->mName, nullptr)) found.push_back(property.get());
    // Each alias is taken out before it is renamed; there are at most as many as the standard defines.
    std::vector<std::unique_ptr<Node>> aliases;
    for (const Node* const alias : found)
        aliases.push_back(ioRoot.mChildren.Take(alias));
    for (auto& alias : aliases) {
        AliasTarget target;
        FindAlias(alias->mNamespace, alias->mName, &target);
        // A property already present under the real name wins and the alias is dropped. This also
        // settles two aliases of one target: of CreationDate (PDF) and DateTimeDigitized (EXIF),
        // the one stored first becomes CreateDate.
        if (ioRoot.FindChild(target.mNamespace, target.mName)) continue;
        if (target.mSuffix.empty()) {
            alias->mNamespace = target.mNamespace;
            alias->mName = target.mName;
            ioRoot.mChildren.Add(std::move(alias));
            continue;
        }
        // An alias of one item: the value becomes that item of a new array.
        auto array = std::make_unique<Node>(target.mNamespace, target.mName, "", target.mArrayForm);
        // The node takes the shape that AppendItem gives to items. A PDF Title of Report thus ends
        // as dc:title, an array with the one item Report.
        alias->mNamespace.clear();
        alias->mName = kItemName;
        // Resolve finds the items of an alternative text by language, so this one needs the
        // qualifier. A language it already has is overwritten, since the alias stands for the
        // x-default item.
        if (target.mArrayForm & kXMPArrayIsAltText) {
            if (Node* const language = alias->FindQualifier(xmp::ns::kXML, "lang"))
                language->mValue = "x-default";
            else
                alias->AddQualifier(std::make_unique<Node>(xmp::ns::kXML, "lang", "x-default"));
        }
        array->mChildren.Add(std::move(alias));
        ioRoot.mChildren.Add(std::move(array));
    }
}

} // namespace xmp::detail
