#include "x_actions.h"

#include "x_window_info.h"

#include <QRegularExpression>

namespace quellmark::e2e {

namespace {
constexpr int kLeftButton = 1;
}

QStringList visibleWindows(const XSession& session, const QString& title) {
    const QString exactly = QStringLiteral("^%1$").arg(QRegularExpression::escape(title));
    return parseWindowIds(session
                              .run(QStringLiteral("xdotool"),
                                   {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                    QStringLiteral("--name"), exactly})
                              .out);
}

std::optional<QImage> screenshot(const XSession& session, const QString& windowId) {
    const ToolRun run =
        session.run(QStringLiteral("import"), {QStringLiteral("-silent"), QStringLiteral("-window"),
                                               windowId, QStringLiteral("png:-")});
    QImage image;
    if (!run.succeeded() || !image.loadFromData(run.out, "PNG")) {
        return std::nullopt;
    }
    return image;
}

ToolRun click(const XSession& session, const QString& windowId, QPoint at) {
    // Moving the pointer is a warp; the button itself goes through XTEST,
    // the same path as a physical mouse.
    return session.run(QStringLiteral("xdotool"),
                       {QStringLiteral("mousemove"), QStringLiteral("--window"), windowId,
                        QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
                        QString::number(kLeftButton)});
}

ToolRun pressKeys(const XSession& session, const QString& windowId, const QString& keys) {
    const ToolRun activated =
        session.run(QStringLiteral("xdotool"),
                    {QStringLiteral("windowactivate"), QStringLiteral("--sync"), windowId});
    if (!activated.succeeded()) {
        return activated;
    }
    // Without --window xdotool types through XTEST into whatever holds the
    // focus, which the activation has just made this window.
    return session.run(QStringLiteral("xdotool"), {QStringLiteral("key"), keys});
}

} // namespace quellmark::e2e
