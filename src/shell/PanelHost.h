#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>

class NotchUI;
class QVariantAnimation;
class RibbonPanel;
class Store;

// The main panel's content: the welcome card, the settings view or the ribbon, chosen in that order by the
// notch state. The welcome card and the settings view come from factories; until one is given its place
// holds an empty widget. No view is made until the content is first wanted (asked for its size or
// realised before showing), so a start that never opens the panel never builds one.
//
// Opening grows the content down out of the notch and closing shrinks it back: a picture of the content,
// taken once, is scaled and faded, so no frame repaints the view itself.
class PanelHost final : public QWidget {
    Q_OBJECT
public:
    using Factory = std::function<QWidget*(QWidget* parent)>;
    // onDone(true) goes on to the settings view, onDone(false) to the ribbon.
    using WelcomeFactory = std::function<QWidget*(QWidget* parent, std::function<void(bool)> onDone)>;

    PanelHost(Store& store, NotchUI& ui, std::function<void()> onCopyInvite, QWidget* parent = nullptr);

    void setSettingsFactory(Factory factory);
    void setWelcomeFactory(WelcomeFactory factory);

    enum class Choice { welcome, settings, ribbon };
    static Choice choose(bool welcomeShown, bool settingsShown);
    Choice choice() const { return m_choice; }
    // None until realised; the ribbon none until first chosen.
    QWidget* current() const { return m_current; }
    RibbonPanel* ribbon() const { return m_ribbon; }
    // Makes the chosen view now; from then on it follows the notch state at once.
    void realise();
    bool realised() const { return m_realised; }

    // The welcome card's end: welcomed for good, then the settings view or the ribbon.
    void welcomeDone(bool settings);

    // How far the content is out of the notch, 0 hidden to 1 shown, and what that looks like.
    struct Presentation {
        qreal scaleX = 1;
        qreal scaleY = 1;
        qreal opacity = 1;
        qreal offsetY = 0;
        bool operator==(const Presentation&) const = default;
    };
    static Presentation presentation(qreal shown);
    qreal shown() const { return m_shown; }
    bool transitioning() const { return m_transition; }

    // Shows or hides the content, with the opening spring or the closing ease-in when animated.
    void present(bool shown, bool animated);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void rebuild();
    void setShown(qreal shown);
    void beginTransition(bool picture);
    void endTransition();

    Store& m_store;
    NotchUI& m_ui;
    std::function<void()> m_onCopyInvite;
    Factory m_settingsFactory;
    WelcomeFactory m_welcomeFactory;
    RibbonPanel* m_ribbon = nullptr;
    bool m_realised = false;
    QPointer<QWidget> m_other; // the welcome card or the settings view while shown
    QWidget* m_current = nullptr;
    Choice m_choice = Choice::ribbon;
    qreal m_shown = 0;
    bool m_transition = false;
    QImage m_picture;
    QVariantAnimation* m_animation;
};
