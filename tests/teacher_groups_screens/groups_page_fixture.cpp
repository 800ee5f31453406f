#include "groups_page_fixture.h"

#include <QApplication>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/core/clock.h"
#include "platform/core/json.h"
#include "platform/core/preferences.h"
#include "platform/ui/content_direction.h"
#include "platform/ui/drag_scroll.h"
#include "platform/ui/navigator.h"
#include "platform/ui/snack_bar.h"
#include "support/waits.h"
#include "teacher_groups/teacher_groups_service.h"
#include "teacher_groups_screens/student_card_list_view.h"
#include "teacher_groups_screens/teacher_groups_page_state.h"

GroupStudent makeStudent(const QString &id, const QString &name, const QString &phone,
                         const QMap<QString, QString> &marks, const QList<double> &gradePercents) {
  GroupStudent student;
  student.id = id;
  student.name = name;
  student.parentPhone = phone;
  student.attendanceByDate = marks;
  for (double percent : gradePercents) {
    StudentGradeEntry entry;
    entry.title = QStringLiteral("Quiz");
    entry.score = percent;
    entry.maxScore = 100;
    entry.dateIso = QStringLiteral("2026-12-01T10:00:00.000");
    student.grades.append(entry);
  }
  return student;
}

TeacherGroup makeGroup(const QString &id, const QString &name, const QList<GroupStudent> &students) {
  TeacherGroup group;
  group.id = id;
  group.name = name;
  group.students = students;
  return group;
}

QString plain(const QString &text) {
  QString out;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u == 0x200E || u == 0x200F || (u >= 0x2066 && u <= 0x2069) || (u >= 0x202A && u <= 0x202E)) continue;
    out.append(c);
  }
  return out;
}

void GroupsPageTest::SetUp() {
  TeacherGroupsService::resetForTesting();
  SnackBar::resetForTesting();
  drag_scroll::install(*qApp);
  content_direction::install(*qApp);
  Clock::setFixedNowForTesting(QDateTime(QDate(2026, 12, 5), QTime(10, 0)));
  window_ = std::make_unique<QWidget>();
  window_->resize(1100, 800);
  navigator_ = std::make_unique<Navigator>();
  Navigator::setRoot(navigator_.get());
  SnackBar::setHost(window_.get());
}

void GroupsPageTest::TearDown() {
  SnackBar::resetForTesting();
  window_.reset();
  Navigator::setRoot(nullptr);
  navigator_.reset();
  settleUi();
  TeacherGroupsService::resetForTesting();
  Clock::resetForTesting();
}

void GroupsPageTest::seed(const QList<TeacherGroup> &groups) {
  Json array = Json::array();
  for (const TeacherGroup &group : groups) {
    Json map = group.toJson();
    for (Json &student : map["students"]) student.erase("portalSecret");
    array.push_back(map);
  }
  Preferences::setString(TeacherGroupsService::ledgerKey, json::dumpText(array));
}

QString GroupsPageTest::storedText() const {
  return Preferences::getString(TeacherGroupsService::ledgerKey, QString());
}

QList<TeacherGroup> GroupsPageTest::stored() const { return TeacherGroupsService::readLedger().groups; }

TeacherGroupsPage *GroupsPageTest::open(std::optional<QString> initialGroupId) {
  TeacherGroupsPageInputs inputs;
  inputs.initialGroupId = std::move(initialGroupId);
  inputs.companionScreens = [this](const GroupCompanionRequest &request) -> QWidget * {
    companionRequests_.append(request);
    auto *screen = new QWidget;
    companions_.append(screen);
    return screen;
  };
  page_ = new TeacherGroupsPage(std::move(inputs), window_.get());
  auto *layout = qobject_cast<QVBoxLayout *>(window_->layout());
  if (!layout) {
    layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
  }
  layout->addWidget(page_);
  window_->show();
  EXPECT_TRUE(eventually([this] { return !page_->state()->isLoading(); }));
  settleUi();
  return page_;
}

TeacherGroupsPageState *GroupsPageTest::state() const { return page_->state(); }

QString GroupsPageTest::labelText(const QString &objectName) const {
  if (auto *label = one<QLabel>(objectName)) return plain(label->text());
  if (auto *button = one<QAbstractButton>(objectName)) return plain(button->text());
  return QStringLiteral("<none>");
}

void GroupsPageTest::click(const QString &objectName, int index) {
  const QList<QAbstractButton *> buttons = visible<QAbstractButton>(objectName);
  ASSERT_GT(buttons.size(), index) << objectName.toStdString();
  buttons[index]->click();
  settleUi();
}

StudentCardListView *GroupsPageTest::cardList() const {
  return one<StudentCardListView>(QStringLiteral("studentCards"));
}

QList<int> GroupsPageTest::listedPositions() const {
  QList<int> positions;
  StudentCardListView *list = cardList();
  if (!list) return positions;
  StudentCardListModel *model = list->cardModel();
  for (int row = 0; row < model->rowCount(); ++row)
    positions << model->index(row).data(StudentCardListModel::positionRole).toInt();
  return positions;
}

QVariant GroupsPageTest::onCard(int position, StudentCardListModel::Role role) const {
  StudentCardListView *list = cardList();
  if (!list) return {};
  const int row = list->cardModel()->rowOf(position);
  return row < 0 ? QVariant() : list->cardModel()->index(row).data(role);
}

void GroupsPageTest::clickOnCard(int position, const QString &partName) {
  StudentCardListView *list = cardList();
  ASSERT_NE(list, nullptr) << "no list of cards";
  const int row = list->cardModel()->rowOf(position);
  ASSERT_GE(row, 0) << "no card at " << position;
  const auto part = student_card_layout::partNamed(partName);
  ASSERT_TRUE(part.has_value()) << partName.toStdString();
  list->doItemsLayout();
  const QRect rect = list->partRect(row, *part);
  ASSERT_FALSE(rect.isEmpty()) << partName.toStdString();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
  settleUi();
}
