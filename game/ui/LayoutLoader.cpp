/*
 * Turns JSON layouts into trees of dressed widgets. The entry points hand a document's children to
 * Builder, which recurses: Children walks a list, Object makes one object and places its
 * rectangle, and Build adds the widget its kind names, then returns to Children for what lies
 * inside. One FieldReader serves every step of an object, so the check for unread fields has to
 * come after the last of them. Problems collect in a list shared by reference instead of stopping
 * the walk, so a single load can report several. A field in the layout is applied after the style
 * and wins over it.
 */
#include "game/ui/LayoutLoader.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/tools/Assets.h"
#include "game/ui/FieldReader.h"
#include "game/ui/Theme.h"

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec4;
using Json = nlohmann::json;

namespace {

// What building one object needs: its fields, the theme, its style (or none).
struct Node {
    // The reader is a local of Builder::Object, so a Node is good only during that call and must
    // not be kept.
    FieldReader& fields;
    GameObject& object;
    const Theme& theme;
    // Null when the layout names no style or names one the theme lacks. Most readers go through
    // StyleOf; the scroll view and the setting row test it directly, because they get a background
    // image only when styled.
    const Theme::Style* style;
};

// Stands in for a missing style, so the dressing code can read a style without testing for null.
const Theme::Style kPlain{};

// The result refers to the theme's own style or to kPlain; nothing is copied.
const Theme::Style& StyleOf(const Node& node) {
    return node.style ? *node.style : kPlain;
}

// Every object of a layout, and every inner part of a widget, is made here with its RectTransform
// already added. RectOf relies on that.
GameObject& Child(GameObject& parent, const std::string& name) {
    GameObject* child = parent.GetScene().CreateObject(name, &parent);
    child->AddComponent<RectTransform>();
    return *child;
}

// Dereferences without a test, so the object must already have a RectTransform, as those made by
// Child do.
RectTransform& RectOf(GameObject& object) {
    return *object.GetComponent<RectTransform>();
}

// Fills the parent, `inset` canvas units inside each edge.
void StretchInside(RectTransform& rect, float inset) {
    rect.Stretch();
    // The size delta of a stretched rectangle is its difference from the parent, and the inset
    // counts at both edges: an inset of 3 gives -6 on each axis.
    rect.SetSizeDelta(Vec2(-2.f * inset));
}

// A rectangle of `size` at `anchor` of its parent, that same point of itself there.
void Pin(RectTransform& rect, Vec2 anchor, Vec2 position, Vec2 size) {
    rect.SetAnchors(anchor, anchor);
    // With the pivot on the anchor, the position measures edge to edge. Anchor {1, 0.5} with
    // position {-14, 0} leaves the right edge 14 inside the parent's right edge, whatever the
    // size.
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
}

// The order sets which field wins. "anchor" replaces the anchors "stretch" gave and also moves the
// pivot; "anchorMin", "anchorMax" and "pivot" then refine it one at a time. The margin comes last
// because it adjusts the size, position and pivot the earlier fields left.
void ReadRect(FieldReader& fields, RectTransform& rect, const Theme& theme) {
    if (fields.Flag("stretch").value_or(false)) rect.Stretch();
    if (auto anchor = fields.Pair("anchor")) {
        rect.SetAnchors(*anchor, *anchor);
        rect.SetPivot(*anchor);
    }
    if (auto min = fields.Pair("anchorMin")) rect.SetAnchorMin(*min);
    if (auto max = fields.Pair("anchorMax")) rect.SetAnchorMax(*max);
    if (auto pivot = fields.Pair("pivot")) rect.SetPivot(*pivot);
    if (auto position = fields.Pair("position"))
        rect.SetAnchoredPosition(theme.Dp(1.f) * *position);
    if (auto size = fields.Pair("size")) rect.SetSizeDelta(theme.Dp(1.f) * *size);
    if (const Json* margin = fields.Array("margin")) {
        // Both the count and the types are checked first, since get<float>() below throws on a
        // value that is not a number. A bad margin is reported and the rectangle stays as the
        // other fields placed it.
        if (margin->size() != 4 || !std::all_of(margin->begin(), margin->end(),
                                                [](const Json& n) { return n.is_number(); })) {
            fields.Problem("\"margin\" must be [left, top, right, bottom] numbers");
            return;
        }
        const float left = theme.Dp((*margin)[0].get<float>());
        const float top = theme.Dp((*margin)[1].get<float>());
        const float right = theme.Dp((*margin)[2].get<float>());
        const float bottom = theme.Dp((*margin)[3].get<float>());
        // The rectangle shrinks about its pivot; the shift puts each edge its margin inside.
        const Vec2 pivot = rect.Pivot();
        // Worked example for margin [10, 20, 30, 40] in canvas units with a centred pivot: the
        // size shrinks by 40 across and 60 down, and the position shifts by 10 - 40 * 0.5 = -10
        // and 40 - 60 * 0.5 = 10. The left edge ends 10 inside, the right 30, the top 20 and the
        // bottom 40.
        rect.SetSizeDelta(rect.SizeDelta() - Vec2(left + right, top + bottom));
        rect.SetAnchoredPosition(rect.AnchoredPosition() + Vec2(left - (left + right) * pivot.x,
                                                                bottom - (top + bottom) * pivot.y));
    }
}

// Only the colour is optional here: without one the image keeps the colour it has. The bottom
// colour, radius, border and shadow are overwritten each time, so a caller that needs its own
// radius must set it afterwards, as the toggle and the slider do.
void DressBox(engine::Image& image, const Theme::Style& style) {
    if (style.color) image.SetColor(*style.color);
    image.SetBottomColor(style.bottomColor);
    image.SetCornerRadius(style.radius);
    image.SetBorder(style.border);
    image.SetShadow(style.shadow);
}

// Text is taken out of touch handling, so a caption lying over a button or an input field does not
// catch the touch meant for the widget beneath it.
void DressText(engine::Text& text, const Theme::Style& style, const Theme& theme) {
    if (style.textColor) text.SetColor(*style.textColor);
    if (style.fontSize) text.SetFontSize(*style.fontSize);
    text.SetOutline(style.outline);
    text.SetShadow(style.textShadow);
    text.SetCjkExtraSize(theme.CjkExtraSize());
    text.SetRaycastTarget(false);
}

// A tint the style leaves out keeps the value the widget was created with.
void DressSelectable(engine::Selectable& selectable, const Theme::Style& style) {
    if (style.pressedTint) selectable.SetPressedTint(*style.pressedTint);
    if (style.disabledTint) selectable.SetDisabledTint(*style.disabledTint);
}

// A widget's style refers to the style of its caption by name. When the theme finds none, the
// caption gets kPlain, and no problem is recorded for it.
const Theme::Style& LabelStyle(const Node& node) {
    const Theme::Style* label = node.theme.FindStyle(StyleOf(node).label);
    return label ? *label : kPlain;
}

engine::Text& AddLabel(GameObject& parent, const std::string& name, const std::string& text,
                       const Theme::Style& style, const Theme& theme) {
    auto* label = Child(parent, name).AddComponent<engine::Text>(text);
    DressText(*label, style, theme);
    return *label;
}

// The object is named "Icon" in buttons and setting rows alike. It keeps the picture's proportions
// inside its rectangle and lets touches through to the widget.
engine::Image& AddIcon(GameObject& parent, const std::string& sprite, Vec4 color) {
    auto* icon = Child(parent, "Icon").AddComponent<engine::Image>();
    icon->SetSprite({Assets::Picture(sprite)});
    icon->SetPreserveAspect(true);
    icon->SetColor(color);
    icon->SetRaycastTarget(false);
    return *icon;
}

// Looks up a word from the layout in a table, matching it exactly, case included. Empty means
// either that the field is absent or that its word is unknown; only the second is recorded, with
// the accepted words listed. For example, "fill" set to "Radial" reports: no fill named Radial
// (None, Horizontal, Vertical, Radial360).
template <class T, std::size_t N>
std::optional<T> Named(FieldReader& fields, const char* key,
                       const std::array<std::pair<const char*, T>, N>& names) {
    const auto name = fields.String(key);
    if (!name) return std::nullopt;
    for (const auto& [n, value] : names)
        if (*name == n) return value;
    std::string known;
    for (const auto& [n, value] : names) known += (known.empty() ? "" : ", ") + std::string(n);
    fields.Problem("\"" + std::string(key) + "\": no " + key + " named " + *name + " (" + known +
                   ")");
    return std::nullopt;
}

using engine::TextAnchor;
// Shared by two uses of "align": the alignment of a text inside its rectangle, and that of the
// children inside a row, column or scroll view.
constexpr std::array<std::pair<const char*, TextAnchor>, 9> kAlignments{{
    {"UpperLeft", TextAnchor::UpperLeft},
    {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},
    {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter},
    {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},
    {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight},
}};

using Fill = engine::Image::FillMethod;
constexpr std::array<std::pair<const char*, Fill>, 4> kFills{{
    {"None", Fill::None},
    {"Horizontal", Fill::Horizontal},
    {"Vertical", Fill::Vertical},
    {"Radial360", Fill::Radial360},
}};

// Absent or malformed padding gives the default Padding; only the malformed kind is recorded as a
// problem.
engine::Padding ReadPadding(FieldReader& fields, const Theme& theme) {
    engine::Padding padding;
    const Json* list = fields.Array("padding");
    if (!list) return padding;
    if (list->size() != 4 ||
        !std::all_of(list->begin(), list->end(), [](const Json& n) { return n.is_number(); })) {
        fields.Problem("\"padding\" must be [left, top, right, bottom] numbers");
        return padding;
    }
    // The layout lists left, top, right, bottom, but the middle two change places here: [4, 8, 12,
    // 16] is passed on as 4, 12, 8, 16, each converted from dp.
    return {theme.Dp((*list)[0].get<float>()), theme.Dp((*list)[2].get<float>()),
            theme.Dp((*list)[1].get<float>()), theme.Dp((*list)[3].get<float>())};
}

void BuildImage(const Node& node) {
    auto* image = node.object.AddComponent<engine::Image>();
    DressBox(*image, StyleOf(node));
    if (auto sprite = node.fields.String("sprite")) {
        image->SetSprite({Assets::Picture(*sprite)});
        image->SetPreserveAspect(true);
        // A picture takes the style's icon colour in place of the box colour DressBox has just
        // set. The "color" field is read after this and overrides both.
        if (StyleOf(node).iconColor) image->SetColor(*StyleOf(node).iconColor);
    }
    if (auto color = node.fields.Color("color", node.theme)) image->SetColor(*color);
    if (auto fill = Named(node.fields, "fill", kFills)) image->SetFill(*fill);
    if (auto amount = node.fields.Number("fillAmount")) image->SetFillAmount(*amount);
    if (auto raycast = node.fields.Flag("raycast")) image->SetRaycastTarget(*raycast);
}

// The style is applied first so that the object's own "fontSize" and "color" can replace it. A
// missing "text" gives an empty text, not a problem, which suits texts filled in by code.
void BuildText(const Node& node) {
    auto* text = node.object.AddComponent<engine::Text>(node.fields.String("text").value_or(""));
    DressText(*text, StyleOf(node), node.theme);
    if (auto size = node.fields.FontSize("fontSize", node.theme)) text->SetFontSize(*size);
    if (auto color = node.fields.Color("color", node.theme)) text->SetColor(*color);
    if (auto align = Named(node.fields, "align", kAlignments)) text->SetAlignment(*align);
    if (auto wrap = node.fields.Flag("wrap")) text->SetWrap(*wrap);
}

// A face with an icon, a caption or both (the icon on the left of the caption).
void BuildButton(const Node& node) {
    const Theme::Style& style = StyleOf(node);
    DressBox(*node.object.AddComponent<engine::Image>(), style);
    const auto text = node.fields.String("text");
    const auto icon = node.fields.String("icon");
    const float iconSize = node.theme.Dp(node.fields.Number("iconSize").value_or(24.f));
    // The icon colour falls back in steps: the style's icon colour, then the caption's text colour
    // so that the two match, then white, which leaves the picture's colours as drawn.
    const Vec4 iconColor = style.iconColor.value_or(LabelStyle(node).textColor.value_or(Vec4(1.f)));
    if (icon) {
        auto& image = AddIcon(node.object, *icon, iconColor);
        // Beside a caption the icon is fixed to the left edge, three quarters of its size in: a
        // 24-unit icon starts at 18. Alone, it sits in the centre.
        const Vec2 anchor = text ? Vec2(0.f, 0.5f) : Vec2(0.5f);
        Pin(*image.Rect(), anchor, text ? Vec2(iconSize * 0.75f, 0.f) : Vec2(0.f), Vec2(iconSize));
    }
    if (text) {
        auto& label = AddLabel(node.object, "Text", *text, LabelStyle(node), node.theme);
        RectTransform& rect = *label.Rect();
        rect.Stretch();
        if (icon) {
            // The caption takes the room right of the icon.
            const float left = iconSize * 1.5f;
            rect.SetSizeDelta({-left - iconSize * 0.5f, 0.f});
            rect.SetAnchoredPosition({(left - iconSize * 0.5f) * 0.5f, 0.f});
        }
    }
    DressSelectable(*node.object.AddComponent<engine::Button>(), style);
}

// A switch: a pill-shaped track, its "on" face over it, and a knob that slides to the side
// it is on; the whole rectangle, taller than the track, takes the touch.
void BuildToggle(const Node& node) {
    const Theme::Style& style = StyleOf(node);
    // Fully transparent: this image is here to receive touches over the object's whole rectangle,
    // while the visible track is a child.
    node.object.AddComponent<engine::Image>()->SetColor(Vec4(0.f));
    // Reads the size delta that ReadRect set, which equals the real size only when the anchors
    // coincide. A toggle therefore needs a "size" and should not be stretched.
    const Vec2 size = RectOf(node.object).SizeDelta();
    const float height = std::min(size.y, node.theme.Dp(34.f));
    auto* track = Child(node.object, "Track").AddComponent<engine::Image>();
    DressBox(*track, style);
    // Replaces the style's radius from DressBox; half the height makes the ends full semicircles.
    track->SetCornerRadius(height * 0.5f);
    track->SetRaycastTarget(false);
    track->Rect()->SetSizeDelta({size.x, height});
    auto* check = Child(track->GetGameObject(), "Checkmark").AddComponent<engine::Image>();
    check->Rect()->Stretch();
    check->SetColor(style.checkColor.value_or(Vec4(0.3f, 0.8f, 0.4f, 1.f)));
    check->SetCornerRadius(height * 0.5f);
    check->SetRaycastTarget(false);
    GameObject& area = Child(track->GetGameObject(), "KnobArea");
    const float inset = node.theme.Dp(3.f);
    StretchInside(RectOf(area), inset);
    auto* knob = Child(area, "Knob").AddComponent<engine::Image>();
    // The knob fills the height left by the inset on both sides: a 34 dp track with a 3 dp inset
    // holds a 28 dp knob. It is pinned at the left end of its area.
    const float side = height - 2.f * inset;
    Pin(*knob->Rect(), {0.f, 0.5f}, Vec2(0.f), Vec2(side));
    knob->SetColor(style.knobColor.value_or(Vec4(1.f)));
    knob->SetCornerRadius(side * 0.5f);
    knob->SetShadow({{0.f, 0.f, 0.f, 0.35f}, {0.f, -node.theme.Dp(1.f)}, node.theme.Dp(3.f), 0.f});
    knob->SetRaycastTarget(false);
    auto* toggle = node.object.AddComponent<engine::Toggle>();
    // The parts are wired after they all exist: the track is the graphic the toggle tints, the
    // checkmark its "on" face, and the knob's rectangle the one it moves.
    toggle->SetTargetGraphic(track);
    toggle->SetCheckGraphic(check);
    toggle->SetKnobRect(knob->Rect());
    DressSelectable(*toggle, style);
}

// A thin track with its fill, and a round handle (or a picture); the whole rectangle takes
// the touch.
void BuildSlider(const Node& node) {
    const Theme::Style& style = StyleOf(node);
    auto* hit = node.object.AddComponent<engine::Image>();
    hit->SetColor(Vec4(0.f));
    const float height = RectOf(node.object).SizeDelta().y;
    // A slider lower than 28 dp gets a handle of its own height. The height comes from the size
    // delta, so the slider needs a fixed "size" vertically.
    const float handle = std::min(height, node.theme.Dp(28.f));
    auto* track = Child(node.object, "Track").AddComponent<engine::Image>();
    DressBox(*track, style);
    track->SetCornerRadius(node.theme.Dp(4.f));
    track->SetRaycastTarget(false);
    RectTransform& trackRect = *track->Rect();
    trackRect.SetAnchors({0.f, 0.5f}, {1.f, 0.5f});
    // The track is one handle narrower than the slider, half at each end. With a width of 200 and
    // a handle of 28 it runs from 14 to 186.
    trackRect.SetSizeDelta({-handle, node.theme.Dp(8.f)});
    auto* fill = Child(track->GetGameObject(), "Fill").AddComponent<engine::Image>();
    fill->Rect()->Stretch();
    fill->SetColor(style.checkColor.value_or(Vec4(0.3f, 0.8f, 0.4f, 1.f)));
    fill->SetCornerRadius(node.theme.Dp(4.f));
    fill->SetRaycastTarget(false);
    GameObject& area = Child(node.object, "HandleArea");
    RectOf(area).Stretch();
    // The handle's area is as wide as the track, so the handle's centre travels from one end of
    // the track to the other while its edges stay inside the slider.
    RectOf(area).SetSizeDelta({-handle, 0.f});
    auto* knob = Child(area, "Handle").AddComponent<engine::Image>();
    knob->Rect()->SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
    knob->Rect()->SetSizeDelta(Vec2(handle));
    knob->SetColor(style.knobColor.value_or(Vec4(1.f)));
    knob->SetRaycastTarget(false);
    // A picture in place of the round knob, such as a pointer beside a gauge; its size may
    // differ from the square the value's travel is measured by, and it may stand at the
    // bottom (0) or the top (1) of the slider rather than across the track.
    if (auto picture = node.fields.String("knob")) {
        knob->SetSprite({Assets::Picture(*picture)});
        // "knobSize" and "knobAnchor" are asked for only when there is a knob picture; without one
        // they remain unread when Object makes its final check.
        if (auto size = node.fields.Pair("knobSize"))
            knob->Rect()->SetSizeDelta(node.theme.Dp(1.f) * *size);
        if (auto y = node.fields.Number("knobAnchor")) {
            knob->Rect()->SetAnchors({0.f, *y}, {0.f, *y});
            knob->Rect()->SetPivot({0.5f, *y});
        }
    } else {
        knob->SetCornerRadius(handle * 0.5f);
        knob->SetShadow(
            {{0.f, 0.f, 0.f, 0.35f}, {0.f, -node.theme.Dp(1.f)}, node.theme.Dp(4.f), 0.f});
    }
    auto* slider = node.object.AddComponent<engine::Slider>();
    slider->SetRange(node.fields.Number("min").value_or(0.f),
                     node.fields.Number("max").value_or(1.f));
    slider->SetWholeNumbers(node.fields.Flag("wholeNumbers").value_or(false));
    // The slider is given rectangles to drive, not images, so the fill and handle must stay
    // children of the track and the handle area, whose sizes define their travel.
    slider->SetFillRect(fill->Rect());
    slider->SetHandleRect(knob->Rect());
    slider->SetTargetGraphic(knob);
    DressSelectable(*slider, style);
}

// A text entry: its box, the typed text inside the padding, and a dimmer placeholder shown
// while it is empty.
void BuildInputField(const Node& node) {
    const Theme::Style& style = StyleOf(node);
    DressBox(*node.object.AddComponent<engine::Image>(), style);
    const float pad = node.theme.Dp(14.f);
    // Used for both the typed text and the placeholder, so the placeholder stands exactly where
    // typing will appear. Taking two pads off the width leaves 14 dp free at each side.
    auto place = [pad](engine::Text& text) {
        text.SetAlignment(TextAnchor::MiddleLeft);
        text.SetWrap(false);
        text.Rect()->Stretch();
        text.Rect()->SetSizeDelta({-2.f * pad, 0.f});
    };
    auto& shown = AddLabel(node.object, "Text", "", LabelStyle(node), node.theme);
    place(shown);
    auto& placeholder =
        AddLabel(node.object, "Placeholder", node.fields.String("placeholder").value_or(""),
                 LabelStyle(node), node.theme);
    place(placeholder);
    // Halves only the opacity and keeps the hue: an opaque label colour becomes 0.5, and one at
    // 0.8 becomes 0.4.
    placeholder.SetColor(placeholder.Color() * Vec4(1.f, 1.f, 1.f, 0.5f));
    auto* field = node.object.AddComponent<engine::InputField>();
    field->SetCharacterLimit(static_cast<int>(node.fields.Number("characterLimit").value_or(0.f)));
    field->SetTextComponent(&shown);
    field->SetPlaceholder(&placeholder);
    DressSelectable(*field, style);
}

// The fields come from the node but the group goes on `object`, which differs from the node's own
// object for a scroll view, where the group belongs on the content. `expand` is just the default
// for a layout that does not say.
template <class Group>
Group& AddLinear(const Node& node, GameObject& object, bool expand = false) {
    auto* group = object.AddComponent<Group>();
    group->SetSpacing(node.theme.Dp(node.fields.Number("spacing").value_or(0.f)));
    group->SetPadding(ReadPadding(node.fields, node.theme));
    group->SetExpandChildren(node.fields.Flag("expand").value_or(expand));
    if (auto align = Named(node.fields, "align", kAlignments)) group->SetChildAlignment(*align);
    group->SetFitToContent(node.fields.Flag("fit").value_or(false));
    return *group;
}

// A viewport whose children go into a column as wide as it that grows with them.
GameObject& BuildScrollView(const Node& node) {
    if (node.style) DressBox(*node.object.AddComponent<engine::Image>(), *node.style);
    GameObject& content = Child(node.object, "Content");
    RectTransform& rect = RectOf(content);
    // Anchored along the viewport's top edge with the pivot there too, the content matches the
    // viewport's width and grows downward as children are added.
    rect.SetAnchors({0.f, 1.f}, {1.f, 1.f});
    rect.SetPivot({0.5f, 1.f});
    rect.SetSizeDelta({0.f, 0.f});
    // Fitting is switched on after AddLinear has read "fit", so a layout cannot turn it off: the
    // content has to follow its children's height for there be anything to scroll.
    AddLinear<engine::VerticalLayoutGroup>(node, content, true).SetFitToContent(true);
    auto* view = node.object.AddComponent<engine::ScrollView>();
    view->SetContent(&rect);
    view->SetHorizontal(false);
    view->SetVertical(true);
    return content;
}

void BuildGrid(const Node& node) {
    auto* grid = node.object.AddComponent<engine::GridLayoutGroup>();
    // Multiplying by the length of one dp converts both axes at once. Cells are 48 dp square
    // unless the layout says otherwise.
    grid->SetCellSize(node.theme.Dp(1.f) * node.fields.Pair("cellSize").value_or(Vec2(48.f)));
    grid->SetSpacing(node.theme.Dp(1.f) * node.fields.Pair("spacing").value_or(Vec2(0.f)));
    grid->SetPadding(ReadPadding(node.fields, node.theme));
    // Without "columns" the grid keeps its default constraint. A fractional count is cut to a
    // whole number.
    if (auto columns = node.fields.Number("columns"))
        grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount,
                            static_cast<int>(*columns));
}

// Walks the layout depth first. It owns neither the theme nor the problem list, so both must
// outlive it.
class Builder {
public:
    Builder(const Theme& theme, std::vector<std::string>& problems)
        : theme_(theme), problems_(problems) {}

    void Children(FieldReader& fields, GameObject& parent, const std::string& where) {
        const Json* children = fields.Array("children");
        if (!children) return;
        std::set<std::string> names;
        for (const Json& child : *children) {
            // The tests run in this order because looking up a key is valid only on an object, and
            // a const lookup needs the key to be present.
            const bool named =
                child.is_object() && child.contains("name") && child["name"].is_string();
            const std::string name = named ? child["name"].get<std::string>() : "?";
            const std::string path = where.empty() ? name : where + "/" + name;
            // Names must be unique among siblings only. The repeated object is recorded and still
            // built. Unnamed children all show as "?" and stay out of the set, so they are
            // reported for the missing name and not as duplicates.
            if (named && !names.insert(name).second)
                problems_.push_back(path + ": another object of " +
                                    (where.empty() ? "the layout" : where) + " has this name");
            Object(child, parent, path);
        }
    }

    // Makes one object and everything inside it. An entry that is not a JSON object is recorded
    // and builds nothing; any other is created even when its name or kind is missing, so its
    // remaining fields are still checked.
    void Object(const Json& json, GameObject& parent, const std::string& where) {
        FieldReader fields(json, where, problems_);
        if (!json.is_object()) return fields.Problem("must be an object");
        const auto name = fields.String("name");
        const auto kind = fields.String("kind");
        if (!name) fields.Problem("\"name\" is missing");
        if (!kind) fields.Problem("\"kind\" is missing");
        GameObject& object = Child(parent, name.value_or("?"));
        const Theme::Style* style = nullptr;
        if (auto styleName = fields.String("style")) {
            style = theme_.FindStyle(*styleName);
            if (!style) fields.Problem("\"style\": the theme has no style " + *styleName);
        }
        // Must come before Build, because the toggle, slider and setting row measure the rectangle
        // while they put their parts together.
        ReadRect(fields, RectOf(object), theme_);
        if (fields.Flag("safeArea").value_or(false)) object.AddComponent<engine::SafeArea>();
        if (auto active = fields.Flag("active")) object.SetActive(*active);
        if (kind) Build(*kind, Node{fields, object, theme_, style}, where);
        // Last, since Build and the widget builders read fields too; checked any earlier, their
        // fields would count as unread.
        fields.RejectUnread();
    }

private:
    void Build(const std::string& kind, const Node& node, const std::string& where) {
        // Children go under the object itself, except in a scroll view, where they go under its
        // content. The path in problems follows the file's nesting either way: "List/Row",
        // although the object sits under List/Content.
        GameObject* childrenParent = &node.object;
        // A known kind that adds no widget: a bare rectangle for grouping its children.
        if (kind == "rect") {
        } else if (kind == "image") {
            BuildImage(node);
        } else if (kind == "text") {
            BuildText(node);
        } else if (kind == "button") {
            BuildButton(node);
        } else if (kind == "toggle") {
            BuildToggle(node);
        } else if (kind == "slider") {
            BuildSlider(node);
        } else if (kind == "inputField") {
            BuildInputField(node);
        } else if (kind == "scrollView") {
            childrenParent = &BuildScrollView(node);
        } else if (kind == "grid") {
            BuildGrid(node);
        } else if (kind == "column") {
            AddLinear<engine::VerticalLayoutGroup>(node, node.object);
        } else if (kind == "row") {
            AddLinear<engine::HorizontalLayoutGroup>(node, node.object);
        } else if (kind == "setting") {
            // Leaves before the call to Children: a setting row takes its one "control" instead of
            // a "children" list.
            return Setting(node, where);
        } else {
            // An unknown kind does not end the walk; its children are still built below, so their
            // problems are reported in the same pass.
            node.fields.Problem("unknown kind \"" + kind +
                                "\" (kinds: rect, image, text, button, toggle, slider, "
                                "inputField, scrollView, grid, column, row, setting)");
        }
        Children(node.fields, *childrenParent, where);
    }

    // A line of a settings list: an icon and a caption on the left, its control on the right.
    void Setting(const Node& node, const std::string& where) {
        const Theme::Style& style = StyleOf(node);
        if (node.style) DressBox(*node.object.AddComponent<engine::Image>(), style);
        // Rows are 56 dp high unless the layout gives a size.
        if (!node.fields.Has("size")) RectOf(node.object).SetSizeDelta({0.f, theme_.Dp(56.f)});
        const float pad = theme_.Dp(14.f);
        const float iconSize = theme_.Dp(26.f);
        float left = pad;
        if (auto icon = node.fields.String("icon")) {
            const Vec4 color = style.iconColor.value_or(Vec4(1.f));
            Pin(*AddIcon(node.object, *icon, color).Rect(), {0.f, 0.5f}, {pad, 0.f},
                Vec2(iconSize));
            // With an icon the caption starts at 14 + 26 + 14 = 54 dp; without one it starts at 14
            // dp.
            left += iconSize + pad;
        }
        auto& caption = AddLabel(node.object, "Caption", node.fields.String("caption").value_or(""),
                                 LabelStyle(node), theme_);
        caption.SetAlignment(TextAnchor::MiddleLeft);
        const Json* control = node.fields.Object("control");
        if (!control) return node.fields.Problem("\"control\" is missing");
        const std::string name = control->value("name", "");
        Object(*control, node.object, where + "/" + name);
        // The control keeps its size and sits at the right edge, inside the padding.
        float right = pad;
        if (GameObject* built = node.object.Find(name)) {
            RectTransform& rect = RectOf(*built);
            // Whatever anchor, pivot and position the control's own fields gave are replaced here;
            // only its size is kept.
            Pin(rect, {1.f, 0.5f}, {-pad, 0.f}, rect.SizeDelta());
            right += rect.SizeDelta().x + theme_.Dp(8.f);
        }
        // The caption takes the room left of the control, on two lines where one is too
        // short for it (a narrow 4:3 panel), and never runs under the control.
        RectTransform& rect = *caption.Rect();
        rect.SetAnchors({0.f, 0.5f}, {1.f, 0.5f});
        rect.SetPivot({0.f, 0.5f});
        rect.SetAnchoredPosition({left, 0.f});
        // For a 400 dp row with an icon and a 60 dp control, left is 54 and right is 14 + 60 + 8 =
        // 82. The caption runs from 54 to 318, and the control from 326 to 386.
        rect.SetSizeDelta({-(left + right), theme_.Dp(40.f)});
        caption.SetWrap(true);
    }

    const Theme& theme_;
    std::vector<std::string>& problems_;
};

// The loader for whole windows. Parsing is told not to throw, so bad text yields a discarded
// value, reported as an ordinary problem. The result is true only when nothing at all was
// reported.
bool Load(GameObject& root, const std::string& text) {
    const Json layout = Json::parse(text, nullptr, false);
    std::vector<std::string> problems = layout.is_discarded()
                                            ? std::vector<std::string>{"not valid JSON"}
                                            : LayoutLoader::Build(root, layout, Theme::Current());
    for (const std::string& problem : problems)
        engine::Log::Error("layout ", root.Name(), ": ", problem);
    return problems.empty();
}

}  // namespace

void LayoutLoader::RegisterPart(std::string path, std::string layout,
                                void (*attach)(GameObject& root)) {
    // The callback keeps its own copies of the layout's name and the attach function, since it can
    // run long after this call returns. It takes the theme that is current when it runs.
    engine::Resources::RegisterTemplate(std::move(path), [layout, attach](GameObject& root) {
        RectTransform& rect = *root.AddComponent<RectTransform>();
        const auto text = engine::Resources::LoadText(layout);
        Json document = text ? Json::parse(*text, nullptr, false) : Json();
        std::vector<std::string> problems;
        // A missing or unusable layout is recorded and replaced by an empty object, so the steps
        // below run as usual and simply build nothing.
        if (!document.is_object()) {
            problems.push_back(text ? "not valid JSON" : "not found");
            document = Json::object();
        }
        FieldReader fields(document, root.Name(), problems);
        Builder(Theme::Current(), problems).Children(fields, root, "");
        fields.RejectUnread();
        for (const std::string& problem : problems)
            engine::Log::Error("layout ", layout, ": ", problem);
        if (root.ChildCount() == 1) {
            RectTransform& top = RectOf(*root.Child(0));
            // The size is read before Stretch and the zero delta overwrite it. A 300 by 80 card
            // gives the root 300 by 80 and then fills it, so resizing the root later resizes the
            // card. The top object needs a fixed size for this, and with several top objects the
            // root is left alone.
            rect.SetSizeDelta(top.SizeDelta());
            top.Stretch();
            top.SetSizeDelta(Vec2(0.f));
            top.SetAnchoredPosition(Vec2(0.f));
        }
        // Runs last so it can find the finished parts. It runs even after problems were logged, so
        // an attach function must allow for absent parts.
        if (attach) attach(root);
    });
}

// Must run before the first window under "UI/" is requested, as this is what ties that folder to
// Load.
void LayoutLoader::Register() {
    engine::Resources::RegisterLoader("UI/", Load);
}

std::vector<std::string> LayoutLoader::Build(GameObject& root, const Json& layout,
                                             const Theme& theme) {
    // Checked before the canvas is added, so a document of the wrong type leaves the root
    // untouched.
    if (!layout.is_object()) return {"not a JSON object"};
    root.AddComponent<engine::Canvas>();
    return BuildInto(root, layout, theme);
}

std::vector<std::string> LayoutLoader::BuildInto(GameObject& parent, const Json& layout,
                                                 const Theme& theme) {
    // Declared ahead of the reader and the builder, which both write into it by reference.
    std::vector<std::string> problems;
    if (!layout.is_object()) return {"not a JSON object"};
    FieldReader fields(layout, parent.Name(), problems);
    Builder builder(theme, problems);
    // The empty path makes problem paths start at the top objects' own names, without the
    // parent's.
    builder.Children(fields, parent, "");
    fields.RejectUnread();
    return problems;
}

GameObject* LayoutLoader::InstantiateItem(const std::string& path, GameObject& parent) {
    GameObject* layout = engine::Resources::Instantiate(path, &parent);
    if (!layout) return nullptr;
    GameObject* item = layout->ChildCount() > 0 ? layout->Child(0) : nullptr;
    // The item has to leave the layout before the layout is destroyed, or it would go with it. Any
    // further top objects are not moved and go with the layout.
    if (item) item->SetParent(&parent, false);
    // Gone at the end of the frame; out of the parent's layout and drawing until then.
    layout->SetActive(false);
    engine::Destroy(layout);
    return item;
}

// Reports three failures apart: no file, text that is not JSON, and problems found while building.
// Nothing is taken back on false: objects built before or after a problem stay under the parent.
bool LayoutLoader::LoadInto(GameObject& parent, const std::string& path) {
    const std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Log::Error("layout ", path, ": no such file");
        return false;
    }
    const Json layout = Json::parse(*text, nullptr, false);
    const std::vector<std::string> problems = layout.is_discarded()
                                                  ? std::vector<std::string>{"not valid JSON"}
                                                  : BuildInto(parent, layout, Theme::Current());
    for (const std::string& problem : problems) engine::Log::Error("layout ", path, ": ", problem);
    return problems.empty();
}
