#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavimore"));
    // The window shell is not built yet: start, then leave cleanly.
    return 0;
}
