// A row of toggle buttons of which at most one is on.
#pragma once

#include <vector>

#include "ui/buttons/ui_toggle_button.h"

namespace ui {

class IToggleBar {
public:
    virtual ~IToggleBar() = default;

    virtual void addButton(const Ptr<UIToggleButton>& button) = 0;
    /// The selected button's value; a null text before any selection.
    virtual QString result() const = 0;
};

class UIToggleBar : public Container, public IToggleBar, public IDestroyable, public IDisplayable {
public:
    /// Follows the callback after every selection by click.
    static constexpr auto CHANGE = "toggleBarChange";

    using Buttons = std::vector<Ptr<UIToggleButton>>;
    struct Item {
        QString label;
        QString value;
    };

    /// Empties `buttons`. `defaultSelect` counts from 1, and 0 selects none. `offset` is the space after each
    /// button and each separator. A separator that the library lacks is an error that names it.
    explicit UIToggleBar(Buttons&& buttons = {}, uint32_t defaultSelect = 0, Callback<> callback = {},
                         int offset = 0, QString separatorClassName = {});

    void addButton(const Ptr<UIToggleButton>& button) override;
    /// Appends a separator at the height that suits `button`.
    void addSeparator(const Ptr<UIToggleButton>& button);

    QString result() const override { return _result; }
    /// The current button is the one last clicked or written; the default selection does not count.
    /// Its place is read from 1 (also 1 while there is none), but written from 0. Writing tells nobody.
    uint32_t selectedIndex() const { return el ? el->index : 1; }
    void setSelectedIndex(uint32_t position);
    /// The place that was current before the last change.
    uint32_t lastIndex() const { return _lastIndex; }
    Item selectedItem() const;

    void destroy() override;

protected:
    void init() override;

private:
    void append(const Ptr<Node>& node);
    void select(Ptr<UIToggleButton> button);
    void onClick(Event& event);

    Buttons _list;
    uint32_t _defaultSelect;
    Callback<> _callback;
    int _offset;
    QString _separatorClass;
    int _rightPos = 0;
    QString _result;
    uint32_t _lastIndex = 0;
    Ptr<UIToggleButton> el;
};

}  // namespace ui
