#pragma once
// The tools' option dialogs, built on one base so that a dialog is its fields
// and nothing else. The base gives a dialog its object name and caption, the
// OK / "Anuluj" row, a fixed size and the keeping of its values between
// showings; each field is made bound to a member of the tool's options
// struct, so that Options() reads every field into a fresh struct. Dialogs
// are created once, hidden, and kept for the whole run.
//
//   class RoundingDialog : public OptionDialog<wirko::RoundOptions> {
//    public:
//     explicit RoundingDialog(QWidget* parent)
//         : OptionDialog(parent, "FormZaokraglij", QStringLiteral("Zaokrąglij")) {
//       SourceColumn = AddNumber(QStringLiteral("Zaokrąglij kolumnę:"), "SpinEdit1", 1, 100,
//                                &wirko::RoundOptions::sourceColumn);
//       ...
//     }
//   };
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <functional>
#include <utility>
#include <vector>

class OptionDialogBase : public QDialog {
  Q_OBJECT
 public:
  // How the dialog keeps its values between showings.
  enum class Keeping {
    // The controls keep whatever they last showed, also after "Anuluj".
    Controls,
    // Each showing starts from the values last accepted with OK (the
    // defaults at first): "Anuluj" drops the changes.
    Accepted,
  };

  // OK: Confirm(), then (keeping the values accepted) the values are
  // remembered and the dialog is accepted. "Anuluj" rejects it.
  QPushButton* okButton = nullptr;
  QPushButton* cancelButton = nullptr;

 protected:
  OptionDialogBase(QWidget* parent, const char* objectName, const QString& caption, Keeping keeping,
                   const QString& okCaption);

  // The layout the fields go into, above the buttons.
  QVBoxLayout* Body() const { return body_; }
  // A form of labelled rows (labels aligned right), placed in the body
  // where it is first asked for.
  QFormLayout* Form();
  // Widens the dialog to show its whole caption.
  void FitCaption();

  // OK asks this first: false keeps the dialog open (it has said why).
  virtual bool Confirm() { return true; }
  // What Keeping::Accepted keeps: the values as OK leaves them, and the
  // controls set to them again at every showing.
  virtual void Remember() {}
  virtual void Restore() {}

  void showEvent(QShowEvent* event) override;

 private:
  void OkClicked();

  Keeping keeping_;
  bool tabOrderSet_ = false;
  QVBoxLayout* body_ = nullptr;
  QFormLayout* form_ = nullptr;
};

template <typename ToolOptionsType>
class OptionDialog : public OptionDialogBase {
 public:
  using ToolOptions = ToolOptionsType;

  // The options the fields show (each bound member read from its field; the
  // rest as the struct's defaults), then Adjust().
  ToolOptions Options() const {
    ToolOptions options;
    for (const auto& read : reads_) read(options);
    Adjust(options);
    return options;
  }

  // Whether a run may start once OK has closed the dialog (a dialog that
  // closes without all it needs says so itself).
  virtual bool ReadyToRun() const { return true; }
  // After a run with these options (the run's effect beyond the document).
  virtual void AfterRun(const ToolOptions&) {}

 protected:
  OptionDialog(QWidget* parent, const char* objectName, const QString& caption,
               Keeping keeping = Keeping::Controls, const QString& okCaption = QStringLiteral("OK"))
      : OptionDialogBase(parent, objectName, caption, keeping, okCaption) {}

  // For what a field does not give one to one (a value that depends on two
  // fields).
  virtual void Adjust(ToolOptions&) const {}

  // A number box for an int member, starting at the member's default.
  QSpinBox* Number(const char* name, int min, int max, int ToolOptions::*member) {
    auto* box = new QSpinBox(this);
    box->setObjectName(QLatin1String(name));
    box->setRange(min, max);
    box->setValue(ToolOptions{}.*member);
    Bind([box, member](ToolOptions& o) { o.*member = box->value(); },
         [box, member](const ToolOptions& o) { box->setValue(o.*member); });
    return box;
  }
  // The same as a row of the form.
  QSpinBox* AddNumber(const QString& label, const char* name, int min, int max, int ToolOptions::*member) {
    QSpinBox* box = Number(name, min, max, member);
    Form()->addRow(label, box);
    return box;
  }
  // A label that shows a number box's value plus `offset` (the column after
  // a chosen one).
  QLabel* Following(QSpinBox* box, int offset) {
    auto* label = new QLabel(this);
    auto show = [label, box, offset] { label->setText(QString::number(box->value() + offset)); };
    connect(box, &QSpinBox::valueChanged, label, show);
    show();
    return label;
  }
  // A drop-down list of (text, value) entries for an int member.
  QComboBox* List(const char* name, const std::vector<std::pair<QString, int>>& entries, int ToolOptions::*member) {
    auto* list = new QComboBox(this);
    list->setObjectName(QLatin1String(name));
    for (const auto& [text, value] : entries) list->addItem(text, value);
    auto show = [list, member](const ToolOptions& o) {
      const int at = list->findData(o.*member);
      if (at >= 0) list->setCurrentIndex(at);
    };
    show(ToolOptions{});
    Bind([list, member](ToolOptions& o) { o.*member = list->currentData().toInt(); }, show);
    return list;
  }
  // A check box for a bool member.
  QCheckBox* Check(const QString& text, bool ToolOptions::*member) {
    auto* box = new QCheckBox(text, this);
    box->setChecked(ToolOptions{}.*member);
    Bind([box, member](ToolOptions& o) { o.*member = box->isChecked(); },
         [box, member](const ToolOptions& o) { box->setChecked(o.*member); });
    return box;
  }
  // One choice of a member with a few values (an enum): a radio button that
  // sets `value` when checked, in `parent` (its group box), one of the
  // buttons of the group.
  template <typename Value>
  QRadioButton* Choice(QWidget* parent, QButtonGroup* group, const QString& text, Value ToolOptions::*member,
                       Value value) {
    auto* button = new QRadioButton(text, parent);
    group->addButton(button);
    button->setChecked(ToolOptions{}.*member == value);
    Bind([button, member, value](ToolOptions& o) {
           if (button->isChecked()) o.*member = value;
         },
         [button, member, value](const ToolOptions& o) {
           if (o.*member == value) button->setChecked(true);
         });
    return button;
  }

  void Remember() override { accepted_ = Options(); }
  void Restore() override {
    for (const auto& show : shows_) show(accepted_);
  }

 private:
  void Bind(std::function<void(ToolOptions&)> read, std::function<void(const ToolOptions&)> show) {
    reads_.push_back(std::move(read));
    shows_.push_back(std::move(show));
  }

  std::vector<std::function<void(ToolOptions&)>> reads_;
  std::vector<std::function<void(const ToolOptions&)>> shows_;
  ToolOptions accepted_{};
};
