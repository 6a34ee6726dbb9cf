/*
 * Turns a text such as "1;A=2,3" into axis masks, and such masks into an axis configuration.
 * Entries are separated by semicolons: a bare number is an independent axis, a letter with "=" is
 * a group. The parser stops at the first error, whose text goes to the caller. Bit 0 stands for
 * axis 1 throughout, so the example gives 0x01 for the independent axes and 0x06 for group A.
 */
#include "cli/AxisList.h"

#include <QStringList>
#include <bit>

#include "model/GroupAssignment.h"

namespace {

// Accepts surrounding blanks and writes axisIndex only on success; "8" becomes 7.
bool parseAxis(const QString& text, int& axisIndex) {
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    if (!ok || number < 1 || number > kMaxAxes)
        return false;
    axisIndex = number - 1;
    return true;
}

class AxisListParser {
public:
    AxisListParser(AxisAssignment& out, QString& error) : m_out(out), m_error(error) {}

    // An empty entry is an error, so a trailing semicolon is refused too.
    bool entry(const QString& raw) {
        const QString text = raw.trimmed();
        if (text.isEmpty())
            return fail(QStringLiteral("empty entry"));
        const qsizetype eq = text.indexOf(u'=');
        if (eq < 0)
            return independent(text);
        return group(text.left(eq).trimmed(), text.mid(eq + 1));
    }

private:
    bool independent(const QString& text) {
        int axis = 0;
        if (!parseAxis(text, axis))
            return fail(QStringLiteral("'%1' is not an axis number 1 to 8").arg(text));
        if (!take(axis))
            return false;
        m_out.m_independent |= std::uint8_t(1u << axis);
        return true;
    }

    // Only a single capital letter passes as a name. An empty member list fails as well, since
    // splitting it yields one empty text that is no axis number.
    bool group(const QString& name, const QString& members) {
        if (name.size() != 1 || name[0] < u'A' || name[0] > u'D')
            return fail(QStringLiteral("'%1' is not a group A to D").arg(name));
        const int g = name[0].unicode() - u'A';
        if (m_out.m_groups[g] != 0 || m_groupSeen[g])
            return fail(QStringLiteral("group %1 is given twice").arg(name));
        m_groupSeen[g] = true;
        for (const QString& member : members.split(u',')) {
            int axis = 0;
            if (!parseAxis(member, axis))
                return fail(QStringLiteral("'%1' in group %2 is not an axis number 1 to 8").arg(member.trimmed(), name));
            if (!take(axis))
                return false;
            m_out.m_groups[g] |= std::uint8_t(1u << axis);
        }
        // Counted after all members are in, so exactly kMaxGroupAxes is still accepted.
        if (std::popcount(m_out.m_groups[g]) > kMaxGroupAxes)
            return fail(QStringLiteral("group %1 has more than %2 axes").arg(name).arg(kMaxGroupAxes));
        return true;
    }

    // m_used spans independent axes and all groups, so "1;A=1,2" fails on axis 1.
    bool take(int axis) {
        if (m_used & (1u << axis))
            return fail(QStringLiteral("axis %1 is given twice").arg(axis + 1));
        m_used |= 1u << axis;
        return true;
    }

    bool fail(const QString& why) {
        m_error = why;
        return false;
    }

    AxisAssignment& m_out;
    QString& m_error;
    unsigned m_used = 0;
    std::array<bool, kGroupCount> m_groupSeen{};
};

}  // namespace

bool ParseAxisList(const QString& axes, AxisAssignment& assignment, QString& error) {
    AxisAssignment parsed;
    AxisListParser parser(parsed, error);
    for (const QString& entry : axes.split(u';'))
        if (!parser.entry(entry))
            return false;
    // Copied only after every entry has passed, so a failed parse leaves the caller's assignment
    // as it was.
    assignment = parsed;
    return true;
}

// Expects each axis in at most one mask, as ParseAxisList ensures; an independent axis is only
// marked used, while a group member is also moved to its group.
AxisConfig BuildAxisConfig(const AxisAssignment& assignment) {
    CGroupAssignment picture;
    for (AxisIndex axis = 0; axis < kMaxAxes; ++axis) {
        const unsigned bit = 1u << axis;
        if (assignment.m_independent & bit)
            picture.SetAxisUsed(axis, true);
        for (int g = 0; g < kGroupCount; ++g)
            if (assignment.m_groups[g] & bit) {
                picture.SetAxisUsed(axis, true);
                picture.MoveAxis(axis, g);
            }
    }
    AxisConfig config;
    picture.BuildConfig(config);
    return config;
}
