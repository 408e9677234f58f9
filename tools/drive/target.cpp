/*
 * Parses a target into steps and resolves them against what shows at the moment. The constructor
 * splits the text, and `find` narrows the list from `look` step by step. `locate` turns to the web
 * pages when it has no node to offer, provided that `pageStep` finds the target fit for a page.
 * Being inside a node is a matter of index ranges here, because `look` keeps each subtree in one
 * run.
 */
#include "drive/target.h"

#include <span>

#include <QRegularExpression>

namespace drive {
namespace {

/// How a target names the web pages.
constexpr auto PAGE = "web_view";

}  // namespace

Target::Target(const QString& text) : text_(text.trimmed()) {
    // `\G` ties each match to the end of the one before, so nothing between two steps is skipped
    // unnoticed. A closing slash fails, since a step must follow it. An ordinal has at most nine
    // digits and so fits an unsigned int.
    static const QRegularExpression pattern(
        R"re(\G(?:"(?<quoted>(?:[^"\\]|\\.)++)"|(?<word>[^\s"/#]+))(?:#(?<ordinal>[1-9]\d{0,8}))?(?<slash>/|\z))re");
    static const QRegularExpression escape(R"(\\(["\\]))");

    for (qsizetype position = 0;;) {
        const auto match = pattern.match(text_, position);
        if (!match.hasMatch())
            throw CommandError(text_.isEmpty() ? "the target is missing" : "malformed target: " + text_);
        const bool quoted = match.hasCaptured("quoted");
        // A step without `#` captures nothing, which `toUInt` turns into 0, the mark for keeping
        // every match.
        steps_.push_back({quoted ? match.captured("quoted").replace(escape, "\\1") : match.captured("word"),
                          quoted, match.captured("ordinal").toUInt()});
        if (match.captured("slash").isEmpty())
            break;
        position = match.capturedEnd();
    }
}

std::vector<Sighting> Target::find(const Ptr<Stage>& stage) const {
    const std::vector<Sighting> scene = look(stage);
    std::vector<bool> candidates(scene.size(), true);
    std::vector<size_t> found;
    for (const Step& step : steps_) {
        found = step.matches(scene, candidates);
        // The next step may match only inside the nodes just found, not those nodes themselves: a
        // match at 3 with two descendants marks 4 and 5.
        candidates.assign(scene.size(), false);
        for (const size_t index : found) {
            const auto inside = candidates.begin() + static_cast<std::ptrdiff_t>(index + 1);
            std::fill_n(inside, scene[index].descendants, true);
        }
    }
    if (found.empty())
        return {};
    const auto subtree = std::span(scene).subspan(found.front(), 1 + scene[found.front()].descendants);
    return {subtree.begin(), subtree.end()};
}

std::vector<size_t> Target::Step::matches(const std::vector<Sighting>& scene,
                                          const std::vector<bool>& candidates) const {
    std::vector<size_t> found;
    std::vector<size_t> partial;
    for (size_t index = 0; index < scene.size(); ++index) {
        if (!candidates[index])
            continue;
        const Ptr<Node>& node = scene[index].node;
        if (!quoted) {
            if (node->name() == word || node->className() == word)
                found.push_back(index);
        } else if (const auto text = shownText(node); text && text->contains(word)) {
            (*text == word ? found : partial).push_back(index);
        }
    }
    // Exact texts go before partial ones, and the ordinal counts in that order: for "OK", a field
    // "OK then" comes second even if it stands earlier in the tree.
    found.insert(found.end(), partial.begin(), partial.end());

    if (ordinal == 0)
        return found;
    return ordinal <= found.size() ? std::vector{found[ordinal - 1]} : std::vector<size_t>();
}

Found Target::locate(const Ptr<Stage>& stage) const {
    const auto inPage = pageStep();
    const bool named = steps_.front().word == PAGE && !steps_.front().quoted;
    Found found;
    if (!named)
        found.sightings = find(stage);
    if (found.sightings.empty() && inPage)
        found.spot = findInPages(stage, *inPage);
    return found;
}

std::optional<Target::Step> Target::pageStep() const {
    const Step& first = steps_.front();
    if (first.word == PAGE && !first.quoted) {
        if (steps_.size() == 1)
            return Step{.ordinal = first.ordinal};
        // The ordinal moves from the page to the text: `web_view#2/"Allow"` becomes the text
        // "Allow" with 2, which `findInPages` reads as the number of the page.
        if (steps_.size() == 2 && steps_[1].quoted)
            return Step{steps_[1].word, true, first.ordinal};
        return std::nullopt;
    }
    if (steps_.size() == 1 && first.quoted && first.ordinal == 0)
        return first;
    return std::nullopt;
}

std::optional<PageSpot> Target::findInPages(const Ptr<Stage>& stage, const Step& step) {
    std::vector<Ptr<WebPageProbe>> pages = WebPageProbe::shownOn(*stage);
    if (step.ordinal > 0) {
        if (step.ordinal > pages.size())
            return std::nullopt;
        pages = {pages[step.ordinal - 1]};
    }
    // The page made last stands on top.
    for (auto page = pages.rbegin(); page != pages.rend(); ++page) {
        // A page without a visible area or not yet painted is passed over, even if it was asked
        // for by number.
        const auto area = (*page)->shownArea(*stage);
        if (!area || !(*page)->isPainted())
            continue;
        if (!step.quoted)
            return PageSpot{*page, QRectF(*area), (*page)->text()};
        if (const auto element = (*page)->find(step.word))
            return PageSpot{*page, element->first, element->second};
    }
    return std::nullopt;
}

}  // namespace drive
