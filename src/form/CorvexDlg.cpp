// The main dialog: builds the form from its tables, exchanges it with the design record, and
// runs the checks, the choice handlers and the generation run.
#include "form/CorvexDlg.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>
#include <exception>
#include <new>
#include <string>
#include <system_error>

#include "base/Text.h"
#include "form/AboutDlg.h"
#include "form/DesignBasisDlg.h"
#include "form/DesignProgressDlg.h"
#include "form/DesignRun.h"
#include "form/DialogUnits.h"
#include "form/FormLayout.h"
#include "form/FormRuns.h"
#include "form/ResultsDlg.h"
#include "form/TowerPreviewDlg.h"
#include "form/UserDialogs.h"
#include "form/WindowPlacement.h"
#include "generate/Generation.h"
#include "run/DesignWarnings.h"
#include "run/Run.h"
#include "platform/Library.h"
#include "project/ProjectFile.h"
#include "record/ChoiceTables.h"
#include "record/FieldText.h"
#include "record/RecordFields.h"
#include "res/TowerIcon.h"
#include "sizes/StandardSizes.h"

using corvex::form::ControlKind;
using corvex::form::DialogUnits;
using corvex::form::ExchangeBinding;
using corvex::form::FormControl;
using corvex::form::kDesignRunCaption;
using corvex::form::kExitButton;
using corvex::form::kFaultCaption;
using corvex::form::kFileErrorCaption;
using corvex::form::kFinishButton;
using corvex::form::kPreviousButton;
using corvex::form::kRefusedCaption;
using corvex::form::kTopAngleField;
using corvex::form::kTowerHeightField;
using corvex::form::UserDialogs;

namespace {

// The eight lists and the members that hold them.
struct ListBinding {
    int id;
    QComboBox* CCorvexDlg::*member;
};
constexpr std::array<ListBinding, 8> kLists = {{
    {corvex::form::kSprayAreaList, &CCorvexDlg::m_SprayAreaCombo},
    {corvex::form::kShellGradeList, &CCorvexDlg::m_ShellGradeCombo},
    {corvex::form::kColumnGradeList, &CCorvexDlg::m_ColumnGradeCombo},
    {corvex::form::kFootingGradeList, &CCorvexDlg::m_FootingGradeCombo},
    {corvex::form::kTerrainList, &CCorvexDlg::m_TerrainCombo},
    {corvex::form::kShellSteelList, &CCorvexDlg::m_ShellSteelCombo},
    {corvex::form::kColumnSteelList, &CCorvexDlg::m_ColumnSteelCombo},
    {corvex::form::kFootingSteelList, &CCorvexDlg::m_FootingSteelCombo},
}};

// Caption of the prompts of the data exchange, as the application names itself.
const char* const kPromptCaption = "Corvex";
const char* const kNumberPrompt = "请输入一个数字。";
const char* const kIntegerPrompt = "请输入一个整数。";
const char* const kOpenProjectCaption = "打开工程文件";
const char* const kRunBusyText = "结构计算与配筋正在进行，请等它结束或取消后再按“完成”。";
const char* const kNoRecentText = "（无）";

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }
QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// The lists with the selection each holds.
struct ListSelection {
    QComboBox* CCorvexDlg::*list;
    std::string corvex::ListSelections::*selection;
};
constexpr std::array<ListSelection, 8> kListSelections = {{
    {&CCorvexDlg::m_SprayAreaCombo, &corvex::ListSelections::sprayArea},
    {&CCorvexDlg::m_ShellGradeCombo, &corvex::ListSelections::shellGrade},
    {&CCorvexDlg::m_ColumnGradeCombo, &corvex::ListSelections::columnGrade},
    {&CCorvexDlg::m_FootingGradeCombo, &corvex::ListSelections::footingGrade},
    {&CCorvexDlg::m_TerrainCombo, &corvex::ListSelections::terrain},
    {&CCorvexDlg::m_ShellSteelCombo, &corvex::ListSelections::shellSteel},
    {&CCorvexDlg::m_ColumnSteelCombo, &corvex::ListSelections::columnSteel},
    {&CCorvexDlg::m_FootingSteelCombo, &corvex::ListSelections::footingSteel},
}};

template <std::size_t N>
void FillList(QComboBox* list, const std::array<const char*, N>& entries, int selected) {
    for (std::size_t i = 0; i < N; ++i) {
        list->insertItem(static_cast<int>(i), Text(entries[i]));
    }
    list->setCurrentIndex(selected);  // a selection by the program: no handler runs
}

// Reads a field's text into its record member, as the form reads a number or an integer; false,
// with the member unchanged, when the text is not one.
bool ReadInto(corvex::DesignRecord& record, const ExchangeBinding& binding, const std::string& text) {
    if (binding.number) {
        const auto value = corvex::ReadFieldNumber(text);
        if (value) {
            record.*(binding.number) = *value;
        }
        return value.has_value();
    }
    const auto value = corvex::ReadFieldInteger(text);
    if (value) {
        record.*(binding.integer) = *value;
    }
    return value.has_value();
}

// Increments a counter for the life of a scope.
class ScopedCount {
public:
    explicit ScopedCount(int& count) : m_count(count) { ++m_count; }
    ~ScopedCount() { --m_count; }
    ScopedCount(const ScopedCount&) = delete;
    ScopedCount& operator=(const ScopedCount&) = delete;

private:
    int& m_count;
};

}  // namespace

CCorvexDlg::CCorvexDlg(QWidget* parent)
    : QDialog(parent), m_libraryDir(corvex::platform::ExecutableDir()) {
    setObjectName(QStringLiteral("CCorvexDlg"));
    setWindowFlags(corvex::form::kDialogFrame);
    setWindowTitle(Text(corvex::form::kFormCaption));
    setFont(corvex::form::DialogFont(corvex::form::kFormFontPoints));
    BuildForm();
    // One filter for the whole application, as the dialog sees every message of its modal loop:
    // the keys it swallows and the focus leaving the two checked fields.
    qApp->installEventFilter(this);
    OnInitDialog();
    MarkUnmodified();
    m_tracking = true;
}

CCorvexDlg::~CCorvexDlg() {
    qApp->removeEventFilter(this);
    // A run still going is cancelled and waited for, before the windows it reports to go.
    if (m_run) {
        m_run->disconnect(this);
        delete m_run;
        m_run = nullptr;
    }
}

QWidget* CCorvexDlg::Control(int id) const {
    const auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second;
}

void CCorvexDlg::BuildForm() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("menuBar"));
    BuildMenu(m_menuBar);
    layout->setMenuBar(m_menuBar);

    const DialogUnits du = DialogUnits::Of(font());
    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("formArea"));
    area->setFixedSize(du.X(corvex::form::kFormWidthUnits), du.Y(corvex::form::kFormHeightUnits));
    layout->addWidget(area);

    // Group boxes first, so that they lie under the controls they frame.
    for (std::size_t g = 0; g < corvex::form::kFormGroups.size(); ++g) {
        const auto& group = corvex::form::kFormGroups[g];
        auto* box = new QGroupBox(Text(group.caption), area);
        box->setObjectName(QStringLiteral("group%1").arg(g));
        box->setGeometry(du.Rect(group.x, group.y, group.w, group.h));
    }

    QWidget* previousInTabOrder = nullptr;
    for (const FormControl& c : corvex::form::kFormControls) {
        QWidget* widget = nullptr;
        switch (c.kind) {
            case ControlKind::Edit:
            case ControlKind::ReadOnlyEdit: {
                auto* edit = new QLineEdit(area);
                edit->setReadOnly(c.kind == ControlKind::ReadOnlyEdit);
                widget = edit;
                break;
            }
            case ControlKind::DropDown:
            case ControlKind::EditableDropDown: {
                auto* list = new QComboBox(area);
                if (c.kind == ControlKind::EditableDropDown) {
                    // Typed text only sits in the box: no new entry, no completion, no choice.
                    list->setEditable(true);
                    list->setInsertPolicy(QComboBox::NoInsert);
                    list->setCompleter(nullptr);
                    // The list would otherwise pick the entry matching the typed text when its
                    // box loses the focus, and report it as the user's choice.
                    QObject::disconnect(list->lineEdit(), &QLineEdit::editingFinished, list,
                                        nullptr);
                }
                // The table's height is that of the box with its list opened; an opened list
                // shows up to 30 entries instead, so the 28 spray areas need no scrolling.
                list->setMaxVisibleItems(30);
                widget = list;
                break;
            }
            case ControlKind::Button: {
                auto* button = new QPushButton(Text(c.text), area);
                // Enter must not press a button: neither the default nor the focused one.
                button->setAutoDefault(false);
                button->setDefault(false);
                widget = button;
                break;
            }
        }
        widget->setObjectName(QStringLiteral("ctl%1").arg(c.id));
        // A list's closed box is as high as an edit field.
        const bool list = c.kind == ControlKind::DropDown || c.kind == ControlKind::EditableDropDown;
        widget->setGeometry(du.Rect(c.x, c.y, c.w, list ? 14 : c.h));
        m_controls[c.id] = widget;
        // Every edit and choice may make the form differ from the project file: the title says so.
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            connect(edit, &QLineEdit::textChanged, this, &CCorvexDlg::UpdateTitle);
        } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
            connect(list, &QComboBox::currentIndexChanged, this, &CCorvexDlg::UpdateTitle);
        }

        if (c.kind != ControlKind::Button) {
            auto* label = new QLabel(Text(c.text), area);
            label->setObjectName(QStringLiteral("label%1").arg(c.id));
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            label->setGeometry(du.Rect(c.labelX, c.labelY, c.labelW, c.labelH));
            label->setBuddy(widget);
        }
        if (previousInTabOrder) {
            QWidget::setTabOrder(previousInTabOrder, widget);
        }
        previousInTabOrder = widget;
    }

    for (const auto& list : kLists) {
        this->*list.member = static_cast<QComboBox*>(m_controls.at(list.id));
    }

    auto button = [this](int id) { return static_cast<QPushButton*>(m_controls.at(id)); };
    connect(button(kPreviousButton), &QPushButton::clicked, this, &CCorvexDlg::OnBnClickedPrevious);
    connect(button(kFinishButton), &QPushButton::clicked, this, &CCorvexDlg::OnBnClickedFinish);
    connect(button(kExitButton), &QPushButton::clicked, this, &CCorvexDlg::OnBnClickedExit);

    // Only a choice of the user raises a handler; a selection by the program does not.
    connect(m_SprayAreaCombo, &QComboBox::activated, this, &CCorvexDlg::OnCbnSelchangeSprayArea);
    connect(m_ShellGradeCombo, &QComboBox::activated, this, &CCorvexDlg::OnCbnSelchangeShellGrade);
    connect(m_ColumnGradeCombo, &QComboBox::activated, this,
            &CCorvexDlg::OnCbnSelchangeColumnGrade);
    connect(m_FootingGradeCombo, &QComboBox::activated, this,
            &CCorvexDlg::OnCbnSelchangeFootingGrade);
    connect(m_TerrainCombo, &QComboBox::activated, this, &CCorvexDlg::OnCbnSelchangeTerrain);
    // After the handlers: the preview follows every choice.
    for (const auto& list : kLists) {
        connect(this->*list.member, &QComboBox::activated, this, &CCorvexDlg::RefreshPreview);
    }
}

void CCorvexDlg::BuildMenu(QMenuBar* menuBar) {
    QMenu* menu = nullptr;
    QString menuTitle;
    for (const auto& item : corvex::form::kMenuItems) {
        if (!menu || menuTitle != Text(item.menu)) {
            menuTitle = Text(item.menu);
            menu = menuBar->addMenu(menuTitle);
        }
        QAction* action = menu->addAction(Text(item.text));
        action->setObjectName(QStringLiteral("cmd%1").arg(item.command));
        if (item.command == corvex::form::kAboutCommand) {
            connect(action, &QAction::triggered, this, &CCorvexDlg::OnAbout);
        } else if (item.command == corvex::form::kDataInputCommand) {
            connect(action, &QAction::triggered, this, &CCorvexDlg::OnDataInput);
        } else if (item.command == corvex::form::kDataSaveCommand) {
            connect(action, &QAction::triggered, this, &CCorvexDlg::OnDataSave);
        } else if (item.command == corvex::form::kTowerPreviewCommand) {
            connect(action, &QAction::triggered, this, &CCorvexDlg::OnTowerPreview);
        } else if (item.command == corvex::form::kDesignRunCommand) {
            connect(action, &QAction::triggered, this, &CCorvexDlg::OnDesignRun);
        } else if (item.command == corvex::form::kSaveAsCommand) {
            connect(action, &QAction::triggered, this, &CCorvexDlg::OnSaveAs);
        } else if (item.command == corvex::form::kDesignBasisCommand) {
            connect(action, &QAction::triggered, this, &CCorvexDlg::OnDesignBasis);
        } else if (item.command == corvex::form::kRecentProjectsCommand) {
            m_recentMenu = new QMenu(menuBar);
            m_recentMenu->setObjectName(QStringLiteral("recentProjects"));
            action->setMenu(m_recentMenu);
            // Read when opened: another window of the application may have added one.
            connect(m_recentMenu, &QMenu::aboutToShow, this, &CCorvexDlg::FillRecentMenu);
            FillRecentMenu();
        }
    }
}

void CCorvexDlg::OnInitDialog() {
    UpdateData(false);

    // There is no window system menu here; the About box opens from the menu bar.
    setWindowIcon(corvex::res::TowerIcon());
    m_controls.at(kPreviousButton)->setEnabled(false);

    FillList(m_SprayAreaCombo, corvex::kSprayAreas, 0);
    FillList(m_ShellGradeCombo, corvex::kConcreteGrades, 0);
    FillList(m_ColumnGradeCombo, corvex::kConcreteGrades, 0);
    FillList(m_FootingGradeCombo, corvex::kFootingGrades, 0);
    FillList(m_TerrainCombo, corvex::kTerrainClasses, 1);
    FillList(m_ShellSteelCombo, corvex::kSteelTypes, 1);
    FillList(m_ColumnSteelCombo, corvex::kSteelTypes, 1);
    FillList(m_FootingSteelCombo, corvex::kSteelTypes, 1);

    m_SprayAreaCombo->setFocus(Qt::OtherFocusReason);
}

bool CCorvexDlg::UpdateData(bool saveAndValidate) { return DoDataExchange(saveAndValidate); }

corvex::ListSelections CCorvexDlg::Selections() const {
    corvex::ListSelections selections;
    for (const ListSelection& l : kListSelections) {
        const QComboBox* list = this->*l.list;
        // The entry chosen, not text typed into the box of an editable list.
        selections.*l.selection = list->itemText(list->currentIndex()).toStdString();
    }
    return selections;
}

corvex::Project CCorvexDlg::CurrentProject() const {
    return {m_record, Selections(), corvex::design::ChangedValues(m_basis)};
}

void CCorvexDlg::ApplyProject(const corvex::Project& project) {
    m_record = project.record;
    auto basis = corvex::design::BasisWithValues(project.basis);
    m_basis = basis ? std::move(*basis) : corvex::design::DefaultDesignBasis();
    UpdateData(false);
    for (const ListSelection& l : kListSelections) {
        QComboBox* list = this->*l.list;
        const int index = list->findText(Text(project.selections.*l.selection), Qt::MatchExactly);
        if (index >= 0) {
            list->setCurrentIndex(index);  // a selection by the program: no handler runs
        }
        RevertListText(list);
    }
    RefreshPreview();
    UpdateTitle();
}

void CCorvexDlg::SetProjectPath(const std::filesystem::path& path) {
    m_project.SetPath(path);
    UpdateTitle();
}

void CCorvexDlg::OpenProject(const std::filesystem::path& path, const corvex::Project& project) {
    m_project.SetPath(path);
    ApplyProject(project);
    MarkUnmodified();
    m_project.Opened(path);
}

std::filesystem::path CCorvexDlg::WorkingFolder() const { return m_project.WorkingFolder(); }

corvex::Project CCorvexDlg::FormProject(bool* readable) const {
    corvex::Project project = CurrentProject();
    *readable = ReadFormQuietly(project.record, nullptr);
    return project;
}

bool CCorvexDlg::IsModified() const {
    bool readable = true;
    const corvex::Project now = FormProject(&readable);
    return m_project.Differs(now, readable);
}

void CCorvexDlg::MarkUnmodified() {
    bool readable = true;
    m_project.SetSavedProject(FormProject(&readable));
    m_project.ClearNote();
    UpdateTitle();
}

void CCorvexDlg::SetBasis(const corvex::design::DesignBasis& basis) {
    m_basis = basis;
    UpdateTitle();
}

void CCorvexDlg::UpdateTitle() {
    if (!m_tracking) {
        return;
    }
    const bool modified = IsModified();
    setWindowTitle(m_project.Title(modified));
    setWindowModified(modified);
    MarkResultsOutOfDate();
}

void CCorvexDlg::MarkResultsOutOfDate() {
    if (!m_results) {
        return;
    }
    bool readable = true;
    corvex::Project now = FormProject(&readable);
    now.record.m_StationCount = m_resultsProject.record.m_StationCount;  // no field: the run's march
    m_results->SetOutOfDate(!readable || !(now == m_resultsProject));
}

void CCorvexDlg::RevertListText(QComboBox* list) {
    if (list->isEditable()) {
        list->setEditText(list->itemText(list->currentIndex()));
    }
}

bool CCorvexDlg::SaveProject(bool askPath) {
    // Like "完成": a field that cannot be read has had its prompt, and nothing is saved.
    if (!UpdateData(true)) {
        return false;
    }
    std::filesystem::path path = m_project.Path();
    if (path.empty() || askPath) {
        QString chosen;
        {
            ScopedCount open(m_boxDepth);
            chosen = UserDialogs::Current().AskSaveFileName(m_project.SaveAsRequest());
        }
        if (chosen.isEmpty()) {
            return false;
        }
        path = chosen.toStdString();
    }
    if (const corvex::Status saved = m_project.Save(path, CurrentProject()); !saved) {
        ShowBox(QMessageBox::Critical, Text(kFileErrorCaption), Text(saved.error()));
        return false;
    }
    MarkUnmodified();
    m_project.NoteSaved();
    UpdateTitle();
    return true;
}

bool CCorvexDlg::ConfirmDiscard(const QString& what) {
    if (!IsModified()) {
        return true;
    }
    corvex::form::SaveChoice choice;
    {
        ScopedCount open(m_boxDepth);
        choice = UserDialogs::Current().AskSaveChanges(this, Text(corvex::form::kUnsavedCaption),
                                                       m_project.DiscardQuestion(what));
    }
    switch (choice) {
        case corvex::form::SaveChoice::Save: return SaveProject(false);
        case corvex::form::SaveChoice::Discard: return true;
        case corvex::form::SaveChoice::Cancel: break;
    }
    return false;
}

void CCorvexDlg::reject() {
    if (!ConfirmDiscard(m_run ? QStringLiteral("退出（正在进行的计算将被取消）") : QStringLiteral("退出"))) {
        return;
    }
    QDialog::reject();
}

void CCorvexDlg::OnSaveAs() { SaveProject(true); }

void CCorvexDlg::FillRecentMenu() {
    m_recentMenu->clear();
    const QStringList recent = corvex::form::RecentProjects();
    if (recent.isEmpty()) {
        m_recentMenu->addAction(Text(kNoRecentText))->setEnabled(false);
        return;
    }
    for (int i = 0; i < recent.size(); ++i) {
        const QString path = recent[i];
        QAction* item = m_recentMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(path));
        item->setObjectName(QStringLiteral("recent%1").arg(i));
        connect(item, &QAction::triggered, this, [this, path] { OnOpenRecent(path); });
    }
}

void CCorvexDlg::OnOpenRecent(const QString& path) {
    if (m_run) {
        ShowBox(QMessageBox::Warning, Text(kDesignRunCaption),
                QStringLiteral("结构计算与配筋正在进行，请等它结束或取消后再打开其他工程。"));
        return;
    }
    if (!ConfirmDiscard(QStringLiteral("打开工程“%1”").arg(path))) {
        return;
    }
    const std::optional<corvex::Project> project = ReadProjectOrTell(path);
    if (!project) {
        return;  // the form keeps what it had
    }
    OpenProject(path.toStdString(), *project);
}

std::optional<corvex::Project> CCorvexDlg::ReadProjectOrTell(const QString& path) {
    corvex::Result<corvex::Project> project =
        corvex::form::LoadFormProject(std::filesystem::path(path.toStdString()));
    if (!project) {
        ShowBox(QMessageBox::Critical, Text(corvex::form::kProjectErrorCaption), Text(project.error()));
        return std::nullopt;
    }
    return std::move(*project);
}

void CCorvexDlg::OnDesignBasis() {
    CDesignBasisDlg dialog(this, m_basis);
    ScopedCount open(m_boxDepth);
    if (dialog.exec() == QDialog::Accepted) {
        SetBasis(dialog.Basis());
    }
}

bool CCorvexDlg::ReadFormQuietly(corvex::DesignRecord& record, QString* reason) const {
    for (const ExchangeBinding& binding : corvex::form::kExchangeOrder) {
        if (binding.IsList()) {
            continue;
        }
        const QString typed = static_cast<QLineEdit*>(m_controls.at(binding.id))->text();
        if (ReadInto(record, binding, typed.toStdString())) {
            continue;
        }
        if (reason) {
            const corvex::RecordField* field = binding.number
                                                   ? corvex::FindRecordField(binding.number)
                                                   : corvex::FindRecordField(binding.integer);
            *reason = QStringLiteral("“%1”中的“%2”不是一个%3。")
                          .arg(Text(field->label), Text(corvex::text::Shown(typed.toStdString())),
                               binding.number ? QStringLiteral("数字") : QStringLiteral("整数"));
        }
        return false;
    }
    return true;
}

bool CCorvexDlg::DoDataExchange(bool saveAndValidate) {
    corvex::DesignRecord& record = m_record;
    for (const ExchangeBinding& binding : corvex::form::kExchangeOrder) {
        if (binding.IsList()) {
            continue;  // a list: its entries and selection live in the control
        }
        auto* edit = static_cast<QLineEdit*>(m_controls.at(binding.id));
        if (!saveAndValidate) {
            const std::string text = binding.number
                                         ? corvex::FormatFieldNumber(record.*(binding.number))
                                         : corvex::FormatFieldInteger(record.*(binding.integer));
            edit->setText(Text(text));
            continue;
        }
        if (!ReadInto(record, binding, edit->text().toStdString())) {
            ShowBox(QMessageBox::Warning, Text(kPromptCaption),
                    Text(binding.number ? kNumberPrompt : kIntegerPrompt));
            edit->setFocus(Qt::OtherFocusReason);
            edit->selectAll();
            return false;
        }
    }
    return true;
}

void CCorvexDlg::ShowBox(QMessageBox::Icon icon, const QString& caption, const QString& text) {
    ScopedCount open(m_boxDepth);
    UserDialogs::Current().ShowMessage(this, icon, caption, text);
}

bool CCorvexDlg::PreTranslateMessage(QObject* target, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !target->isWidgetType()) {
        return false;
    }
    auto* widget = static_cast<QWidget*>(target);
    if (widget != this && !isAncestorOf(widget)) {
        return false;  // another window: a message box, the About box, an opened list
    }
    if (widget == m_menuBar) {
        return false;  // the menu bar's own keys: Escape leaves it, Enter opens a menu
    }
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool CCorvexDlg::eventFilter(QObject* watched, QEvent* event) {
    if (PreTranslateMessage(watched, event)) {
        return true;
    }
    if (event->type() == QEvent::FocusOut &&
        (watched == m_controls.at(kTopAngleField) || watched == m_controls.at(kTowerHeightField))) {
        // Leaving the field, not the window: a box or another application taking the activation,
        // or the menus (Alt takes the menu bar), is not the user moving on.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            reason != Qt::MenuBarFocusReason) {
            RunFocusOutCheck(watched == m_controls.at(kTopAngleField) ? kTopAngleField
                                                                      : kTowerHeightField);
        }
    }
    if (event->type() == QEvent::FocusOut) {
        // A list that takes typed text shows, once left, the entry in use again: typed text that
        // names no entry has no effect and must not look as if it had.
        for (const ListBinding& l : kLists) {
            QComboBox* list = this->*l.member;
            if (!list || !list->isEditable() || (watched != list && watched != list->lineEdit())) {
                continue;
            }
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                reason != Qt::MenuBarFocusReason) {
                RevertListText(list);
            }
        }
    }
    if (event->type() == QEvent::FocusOut && m_preview && qobject_cast<QLineEdit*>(watched) &&
        isAncestorOf(static_cast<QWidget*>(watched))) {
        RefreshPreview();  // a field left: the drawing follows
    }
    return QDialog::eventFilter(watched, event);
}

void CCorvexDlg::RunFocusOutCheck(int id) {
    // A prompt or a warning of a check moves the focus itself; that must not start another check.
    if (m_checking || m_boxDepth > 0 || !isVisible()) {
        return;
    }
    m_checking = true;
    if (id == kTopAngleField) {
        OnEnKillfocusTopAngle();
    } else {
        OnEnKillfocusTowerHeight();
    }
    m_checking = false;
}

void CCorvexDlg::OnEnKillfocusTopAngle() {
    UpdateData(true);  // an unreadable field has had its prompt; the check goes on regardless
    if (corvex::TopAngleOutOfRange(m_record.m_TopAngle)) {
        ShowBox(QMessageBox::NoIcon, Text(corvex::kProportionWarningCaption),
                Text(corvex::kProportionWarningText));
        UpdateData(false);
    }
}

void CCorvexDlg::OnEnKillfocusTowerHeight() {
    UpdateData(true);
    if (corvex::HeightRatioOutOfRange(m_record.m_TowerHeight, m_record.m_BottomDiameter)) {
        ShowBox(QMessageBox::NoIcon, Text(corvex::kProportionWarningCaption),
                Text(corvex::kProportionWarningText));
        UpdateData(false);
    }
}

void CCorvexDlg::OnCbnSelchangeSprayArea() {
    if (corvex::ApplyStandardSize(m_record, m_SprayAreaCombo->currentIndex())) {
        UpdateData(false);
    }
}

void CCorvexDlg::OnCbnSelchangeShellGrade() {
    if (const auto modulus = corvex::ConcreteGradeModulus(m_ShellGradeCombo->currentIndex())) {
        m_record.m_ShellConcreteE = *modulus;
    }
}

void CCorvexDlg::OnCbnSelchangeColumnGrade() {
    if (const auto modulus = corvex::ConcreteGradeModulus(m_ColumnGradeCombo->currentIndex())) {
        m_record.m_ColumnConcreteE = *modulus;
    }
}

void CCorvexDlg::OnCbnSelchangeFootingGrade() {
    if (const auto modulus = corvex::FootingGradeModulus(m_FootingGradeCombo->currentIndex())) {
        m_record.m_FootingConcreteE = *modulus;
    }
}

void CCorvexDlg::OnCbnSelchangeTerrain() {
    if (const auto factor = corvex::TerrainFactorOf(m_TerrainCombo->currentIndex())) {
        m_record.m_TerrainFactor = *factor;
    }
}

void CCorvexDlg::OnAbout() {
    CAboutDlg about(this);  // owned by the form, modal to it
    ScopedCount open(m_boxDepth);
    about.exec();
}

void CCorvexDlg::OnBnClickedPrevious() {}

void CCorvexDlg::OnBnClickedExit() { reject(); }

void CCorvexDlg::OnBnClickedFinish() {
    // No exception may leave a slot: a fault the run did not foresee is reported, and the form
    // stays open with every value.
    QString fault;
    try {
        RunFinish();
        return;
    } catch (...) {
        fault = Text(corvex::form::RunFaultText());
    }
    try {
        ShowBox(QMessageBox::Critical, Text(kFaultCaption), fault);
    } catch (...) {
        // Not even the box could be shown; the form is still there.
    }
}

void CCorvexDlg::RunFinish() {
    // The design run writes the same files in the same folder: one run at a time.
    if (m_run) {
        ShowBox(QMessageBox::Warning, Text(kDesignRunCaption), Text(kRunBusyText));
        return;
    }
    // A field that cannot be read has had its prompt and holds the focus: nothing is generated.
    if (!UpdateData(true)) {
        return;
    }
    corvex::RunOptions options = corvex::form::WorkingFolderOptions(m_libraryDir, WorkingFolder());
    options.projectName = m_project.Name();
    options.runStages = true;
    options.basis = m_basis;

    corvex::form::RunEnd end;
    end.outcome = corvex::RunTower(m_record, options);
    const corvex::form::RunTold told = EndRun(end, CurrentProject());
    if (!told.done) {
        return;
    }
    ShowBox(QMessageBox::Warning, Text(corvex::kSuccessCaption),
            Text(corvex::kSuccessText) + QStringLiteral("\n根目录：") +
                QString::fromStdString(options.outputDir.string()));
    if (!told.projectSaved) {
        return;  // the design is not kept anywhere yet: the form stays open with it
    }
    if (UpdateData(true)) {
        accept();
    }
}

corvex::form::RunTold CCorvexDlg::EndRun(const corvex::form::RunEnd& end,
                                         const corvex::Project& ran) {
    const corvex::form::RunTold told =
        corvex::form::EndRun(end, m_project.Path(), ran,
                             [this](QMessageBox::Icon icon, const QString& caption,
                                    const QString& text) { ShowBox(icon, caption, text); });
    if (told.projectWritten) {
        // The file holds the design the run ran; what was typed since is a change to it.
        m_record.m_StationCount = ran.record.m_StationCount;  // no field: the run's march
        m_project.SetSavedProject(ran);
        UpdateTitle();
    }
    return told;
}

void CCorvexDlg::OnDataSave() { SaveProject(false); }

void CCorvexDlg::OnDataInput() {
    // The values read replace the form's: a modified form asks first.
    if (!ConfirmDiscard(QStringLiteral("数据输入"))) {
        return;
    }
    QString path;
    {
        ScopedCount open(m_boxDepth);
        path = UserDialogs::Current().AskOpenFileName(this, Text(kOpenProjectCaption), Text(corvex::form::kProjectFilter),
                                                      QString::fromStdString(WorkingFolder().string()));
    }
    if (path.isEmpty()) {
        return;
    }
    const std::optional<corvex::Project> project = ReadProjectOrTell(path);
    if (!project) {
        return;  // the form keeps what it had
    }
    // The values come into this project: the form now differs from its file until it is saved.
    ApplyProject(*project);
}

void CCorvexDlg::OnTowerPreview() {
    if (!m_preview) {
        // Its drawings are saved beside the project file, wherever that is by then.
        m_preview = new CTowerPreviewDlg(this, [this] { return WorkingFolder(); });
        m_preview->setAttribute(Qt::WA_DeleteOnClose, false);
        // Beside the form, clear of its fields and of the other windows.
        corvex::form::MoveBeside(m_preview, this, {m_progress, m_results});
    }
    m_preview->show();
    m_preview->raise();
    RefreshPreview();
}

void CCorvexDlg::RefreshPreview() {
    if (!m_preview || !m_preview->isVisible()) {
        return;
    }
    corvex::DesignRecord record = m_record;
    QString reason;
    if (ReadFormQuietly(record, &reason)) {
        m_preview->ShowDesign(record);
    } else {
        m_preview->ShowReason(reason);
    }
}

CTowerPreviewDlg* CCorvexDlg::TowerPreview() const { return m_preview; }

void CCorvexDlg::ShowResults(const corvex::report::ResultFiles& files, const corvex::Project& ran,
                             const corvex::design::DesignBasis& basis, const std::filesystem::path& outputDir,
                             const std::filesystem::path& reportFile) {
    if (m_results) {
        m_results->close();
        delete m_results;
    }
    m_results = new CResultsDlg(this, files, basis, outputDir, reportFile);
    m_resultsProject = ran;
    // The progress window has closed: the results take the place beside the form.
    corvex::form::MoveBeside(m_results, this, {m_preview});
    MarkResultsOutOfDate();
    m_results->show();
    m_results->raise();
}

CDesignProgressDlg* CCorvexDlg::DesignProgress() const { return m_progress; }

CResultsDlg* CCorvexDlg::ResultsWindow() const { return m_results; }

void CCorvexDlg::OnDesignRun() {
    if (m_run) {  // one run at a time: its window comes forward
        if (m_progress) {
            m_progress->show();
            m_progress->raise();
        }
        return;
    }
    // Like "完成": a field that cannot be read has had its prompt, and nothing runs.
    if (!UpdateData(true)) {
        return;
    }
    // The run works on a copy: what the user types meanwhile stays in the form.
    const corvex::DesignRecord record = m_record;
    {
        // A refused design is told at once, before any window or file.
        corvex::DesignRecord trial = record;
        if (const auto texts = corvex::GenerateTexts(trial); !texts) {
            ShowBox(QMessageBox::Critical, Text(kRefusedCaption), Text(texts.error()));
            return;
        }
    }
    // A recommendation of the code the design does not follow is told before the solve, which
    // then runs: its check fails in the results.
    for (const std::string& warning : corvex::DesignWarnings(record, m_basis)) {
        ShowBox(QMessageBox::Warning, Text(kDesignRunCaption), Text(warning));
    }
    corvex::RunOptions options = corvex::form::WorkingFolderOptions(m_libraryDir, WorkingFolder());
    options.projectName = m_project.Name();
    options.selections = Selections();
    options.basis = m_basis;

    if (m_progress) {
        m_progress->close();
        delete m_progress;
    }
    m_progress = new CDesignProgressDlg(this);
    m_run = new corvex::form::DesignRun(record, std::move(options), this);
    connect(m_run, &corvex::form::DesignRun::Progress, m_progress, &CDesignProgressDlg::AddLine);
    connect(m_run, &corvex::form::DesignRun::SolverSteps, m_progress, &CDesignProgressDlg::SetSteps);
    connect(m_run, &corvex::form::DesignRun::Finished, this, &CCorvexDlg::OnDesignRunFinished);
    connect(m_progress, &CDesignProgressDlg::CancelRequested, m_run, &corvex::form::DesignRun::Cancel);
    // Beside the form, clear of its fields and of the preview; the form keeps the focus.
    corvex::form::MoveBeside(m_progress, this, {m_preview, m_results});
    m_progress->show();
    m_run->Start();
}

void CCorvexDlg::OnDesignRunFinished() {
    corvex::form::DesignRun* run = m_run;
    if (!run) {
        return;
    }
    m_run = nullptr;
    run->deleteLater();
    const corvex::form::DesignRunResult& result = run->Result();
    if (m_progress) {
        m_progress->SetEnded();
        m_progress->close();
    }
    // Ended like "完成": the design it ran saved once its data files are written, a failure told.
    const corvex::Project ran{run->Record(), run->Options().selections,
                              corvex::design::ChangedValues(run->Options().basis)};
    if (!EndRun({result.outcome, result.cancelled}, ran).done) {
        return;
    }
    if (!result.files) {
        ShowBox(QMessageBox::Critical, Text(kFileErrorCaption),
                Text("无法读取计算结果：") + Text(result.readError));
        return;
    }
    ShowResults(*result.files, ran, run->Options().basis, run->Options().outputDir,
                result.reportWritten ? result.reportFile : std::filesystem::path());
    if (!result.reportWritten) {
        ShowBox(QMessageBox::Critical, Text(kFileErrorCaption),
                Text("计算书未能生成：") + Text(result.reportError) + Text("（其余结果文件已保留）"));
    }
}
