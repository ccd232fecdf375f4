# Headers compiled once per target instead of once per source file: Qt Widgets
# and QScintilla take most of the time of an interface source, and Qt Test with
# them of an interface test (wirko_ui compiles its own, the interface tests
# share the one of wirko_ui_testing). Only outside headers are listed, so a
# change to the project's own headers rebuilds none of them.
# -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON turns them off, e.g. to check that
# every file names the headers it needs.
set(WIRKO_UI_PRECOMPILED_HEADERS
    <algorithm> <functional> <memory> <string> <vector>
    <QAction> <QApplication> <QCheckBox> <QDialog> <QFileInfo> <QGridLayout> <QGroupBox>
    <QHBoxLayout> <QLabel> <QLineEdit> <QList> <QMenu> <QObject> <QPointer> <QPushButton>
    <QRadioButton> <QSpinBox> <QString> <QTimer> <QVBoxLayout> <Qsci/qsciscintilla.h>)
set(WIRKO_UI_TEST_PRECOMPILED_HEADERS ${WIRKO_UI_PRECOMPILED_HEADERS} <QtTest> <QFile> <QTemporaryDir>)
