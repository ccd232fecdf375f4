// The platform's boxes: an input box's caption and prompt show whole; a box
// opens above the window that raised it, also one kept on top; any modal
// window opens above the windows kept on top.
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QtTest>

#include "base/prompter.h"
#include "base/windowsontop.h"
#include "common/uihelpers.h"

class PrompterTest : public QObject {
  Q_OBJECT

 private slots:
  void inputBoxIsWideEnoughForCaptionAndPrompt_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("prompt");
    QTest::newRow("count") << QStringLiteral("Policz wystąpienia ciągu znaków")
                           << QStringLiteral("Ciąg znaków:");
    QTest::newRow("go to line") << QStringLiteral("Idź do linii") << QStringLiteral("Idź do linii numer:");
    QTest::newRow("long prompt") << QStringLiteral("x")
                                 << QStringLiteral("Ciąg znaków, który ma zostać policzony w całym pliku:");
  }

  void boxOpensAboveTheWindowOnTopThatRaisedIt();
  void modalWindowOfTheMainWindowOpensAboveWindowsOnTop();

  void inputBoxIsWideEnoughForCaptionAndPrompt() {
    QFETCH(QString, caption);
    QFETCH(QString, prompt);
    // A null pointer selects the platform's prompter, the one whose box is to be measured.
    SetPrompter(nullptr);
    int width = 0, captionWidth = 0, promptWidth = 0;
    QString title;
    WhenModalShown<QInputDialog>([&](QInputDialog* dialog) {
      width = dialog->width();
      title = dialog->windowTitle();
      // Measured in bold, so that a title bar with a heavier font than the dialog's is allowed
      // for.
      QFont bold = dialog->font();
      bold.setBold(true);
      captionWidth = QFontMetrics(bold).horizontalAdvance(caption);
      // The label's width less that of its text: a prompt that is cut off gives a negative number.
      if (auto* label = dialog->findChild<QLabel*>())
        promptWidth = label->width() - label->fontMetrics().horizontalAdvance(label->text());
      dialog->reject();
    });
    QString value;
    // The rejected box makes Input() return false.
    QVERIFY(!Prompts().Input(nullptr, caption, prompt, value));
    QCOMPARE(title, caption);
    // Room for the caption and, beside it, the title bar's icon and buttons.
    QVERIFY2(width >= captionWidth + 100, qPrintable(QStringLiteral("%1 < %2 + 100").arg(width).arg(captionWidth)));
    QVERIFY2(promptWidth >= 0, qPrintable(QString::number(promptWidth)));
  }
};

void PrompterTest::boxOpensAboveTheWindowOnTopThatRaisedIt() {
  SetPrompter(nullptr);
  QWidget main;
  main.show();
  QDialog onTop(&main, Qt::Dialog | Qt::WindowStaysOnTopHint);
  auto* field = new QLineEdit(&onTop);
  onTop.show();
  QVERIFY(QTest::qWaitForWindowExposed(&onTop));
  QWidget* owner = nullptr;
  bool keptOnTop = false, active = false;
  WhenModalShown<QMessageBox>([&](QMessageBox* box) {
    owner = box->parentWidget();
    keptOnTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    active = QTest::qWaitFor([box] { return QApplication::activeWindow() == box; }, 2000);
    box->accept();
  });
  Prompts().Notice(field, QStringLiteral("Tekstu nie znaleziono."));
  QCOMPARE(owner, &onTop);
  QVERIFY(keptOnTop);
  QVERIFY(active);
}

// A tool's dialog or an input box raised from the main window while the
// replace dialog is open would open under it; it is kept on top too, and only
// while a window on top is visible.
void PrompterTest::modalWindowOfTheMainWindowOpensAboveWindowsOnTop() {
  KeepModalWindowsAboveWindowsOnTop();
  QWidget main;
  main.show();
  const auto onTopWhenShown = [&main] {
    QDialog tool(&main);
    bool onTop = false;
    WhenModalShown<QDialog>([&](QDialog* dialog) {
      onTop = dialog->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
    });
    tool.exec();
    return onTop;
  };
  QVERIFY(!onTopWhenShown());
  QDialog replace(&main, Qt::Dialog | Qt::WindowStaysOnTopHint);
  replace.show();
  QVERIFY(onTopWhenShown());
  replace.hide();
  QVERIFY(!onTopWhenShown());
}

QTEST_MAIN(PrompterTest)
#include "prompter_test.moc"
