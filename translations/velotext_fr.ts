<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>ContactChooser</name>
    <message>
        <source>Contacts</source>
        <translation>Contacts</translation>
    </message>
    <message>
        <source>&amp;Search:</source>
        <translation>&amp;Rechercher&#xa0;:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>The contacts cannot be read: %1.</source>
        <translation>Impossible de lire les contacts&#xa0;: %1.</translation>
    </message>
    <message>
        <source>There are no contacts with a phone number on this device. Import them from a vCard or CSV file.</source>
        <translation>Cet appareil n’a aucun contact avec un numéro de téléphone. Importez-les depuis un fichier vCard ou CSV.</translation>
    </message>
</context>
<context>
    <name>ContactImport</name>
    <message>
        <source>Import contacts</source>
        <translation>Importer des contacts</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>
Nothing was imported.</source>
        <translation>
Rien n’a été importé.</translation>
    </message>
    <message>
        <source>vCard or CSV &amp;file:</source>
        <translation>&amp;Fichier vCard ou CSV&#xa0;:</translation>
    </message>
    <message>
        <source>too large (%1 MB; at most %2 MB)</source>
        <translation>trop volumineux (%1 Mo&#xa0;; au plus %2 Mo)</translation>
    </message>
    <message>
        <source>too large (at most %1 MB)</source>
        <translation>trop volumineux (au plus %1 Mo)</translation>
    </message>
    <message>
        <source>: no vCard in this file</source>
        <translation>&#xa0;: aucune vCard dans ce fichier</translation>
    </message>
    <message numerus="yes">
        <source>Imported %n contacts: %1 new, %2 updated, %3 unchanged</source>
        <translation>
            <numerusform>%n contact importé&#xa0;: %1 nouveaux, %2 mis à jour, %3 inchangés</numerusform>
            <numerusform>%n contacts importés&#xa0;: %1 nouveaux, %2 mis à jour, %3 inchangés</numerusform>
        </translation>
    </message>
    <message>
        <source>; left out: %1 unreadable values, %2 cards</source>
        <translation>&#xa0;; laissés de côté&#xa0;: %1 valeurs illisibles, %2 cartes</translation>
    </message>
    <message>
        <source>; skipped 1 row without a number: %1</source>
        <translation>&#xa0;; 1 ligne sans numéro ignorée&#xa0;: %1</translation>
    </message>
    <message numerus="yes">
        <source>; skipped %n rows without a number: %1</source>
        <translation>
            <numerusform>&#xa0;; %n ligne sans numéro ignorée&#xa0;: %1</numerusform>
            <numerusform>&#xa0;; %n lignes sans numéro ignorées&#xa0;: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>a quoted value begun on this line is never closed</source>
        <translation>une valeur entre guillemets commencée sur cette ligne n’est jamais fermée</translation>
    </message>
    <message>
        <source>the file is empty: no header row and no contacts</source>
        <translation>le fichier est vide&#xa0;: ni ligne d’en-tête ni contacts</translation>
    </message>
    <message>
        <source>no header row naming a column of phone numbers (such as Phone, Mobile, Telefon, Handy, Téléphone, Portable, Teléfono, Móvil): &quot;%1&quot;; nothing is guessed</source>
        <translation>aucune ligne d’en-tête ne nomme une colonne de numéros de téléphone (comme Phone, Mobile, Telefon, Handy, Téléphone, Portable, Teléfono, Móvil)&#xa0;: «&#xa0;%1&#xa0;»&#xa0;; rien n’est deviné</translation>
    </message>
    <message numerus="yes">
        <source>
... and %n more</source>
        <translation>
            <numerusform>
… et %n de plus</numerusform>
            <numerusform>
… et %n de plus</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Contacts</name>
    <message>
        <source>(contact could not be read)</source>
        <translation>(contact illisible)</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Copyright (C) 2026<byte value="xd"/>
Velotext developers</source>
        <translation>Copyright (C) 2026<byte value="xd"/>
Les développeurs de Velotext</translation>
    </message>
    <message>
        <source>Velotext</source>
        <translation>Velotext</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Groupes</translation>
    </message>
    <message>
        <source>Drafts</source>
        <translation>Brouillons</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historique</translation>
    </message>
    <message>
        <source>Recipients</source>
        <translation>Destinataires</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Détails</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Members</source>
        <translation>Membres</translation>
    </message>
    <message>
        <source>New Member</source>
        <translation>Nouveau membre</translation>
    </message>
    <message>
        <source>&amp;Member Name:</source>
        <translation>&amp;Nom du membre&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Number:</source>
        <translation>&amp;Numéro&#xa0;:</translation>
    </message>
    <message>
        <source>Draft</source>
        <translation>Brouillon</translation>
    </message>
    <message>
        <source>%d characters</source>
        <translation>Caractères&#xa0;: %d</translation>
    </message>
    <message>
        <source>Send Status</source>
        <translation>État de l’envoi</translation>
    </message>
    <message>
        <source>Message:</source>
        <translation>Message&#xa0;:</translation>
    </message>
    <message>
        <source>Recepients (To):</source>
        <translation>Destinataires (À)&#xa0;:</translation>
    </message>
    <message>
        <source>Send Successful</source>
        <translation>Envoi réussi</translation>
    </message>
    <message>
        <source>The SMS was successfully added to Pocket Outlook&apos;s Outbox folder.<byte value="xd"/>
<byte value="xd"/>
Pocket Outlook was also automatically started so that it can send the message.</source>
        <translation>Le SMS a bien été ajouté à la boîte d’envoi de Pocket Outlook.<byte value="xd"/>
<byte value="xd"/>
Pocket Outlook a aussi été démarré pour pouvoir envoyer le message.</translation>
    </message>
    <message>
        <source>Send Later</source>
        <translation>Envoyer plus tard</translation>
    </message>
    <message>
        <source>&amp;Day:</source>
        <translation>&amp;Jour&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Time:</source>
        <translation>&amp;Heure&#xa0;:</translation>
    </message>
    <message>
        <source>Replies</source>
        <translation>Réponses</translation>
    </message>
    <message>
        <source>Group from Replies</source>
        <translation>Groupe d’après les réponses</translation>
    </message>
</context>
<context>
    <name>MenuBar</name>
    <message>
        <source>, or F10 or the Menu key</source>
        <translation>, ou F10 ou la touche Menu</translation>
    </message>
    <message>
        <source>Input panel</source>
        <translation>Panneau de saisie</translation>
    </message>
</context>
<context>
    <name>Menus</name>
    <message>
        <source>Contacts</source>
        <translation>Contacts</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Add from Group</source>
        <translation>Ajouter depuis un groupe</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Vider</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Drafts</source>
        <translation>Brouillons</translation>
    </message>
    <message>
        <source>Clear Message</source>
        <translation>Effacer le message</translation>
    </message>
    <message>
        <source>Add Contact</source>
        <translation>Ajouter un contact</translation>
    </message>
    <message>
        <source>Clear Recepients</source>
        <translation>Retirer les destinataires</translation>
    </message>
    <message>
        <source>Delete Recepient</source>
        <translation>Retirer le destinataire</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Envoyer</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Resend to Failed</source>
        <translation>Renvoyer aux échecs</translation>
    </message>
    <message>
        <source>Copy to Message</source>
        <translation>Copier dans le message</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Détails</translation>
    </message>
    <message>
        <source>Insert Field</source>
        <translation>Insérer un champ</translation>
    </message>
    <message>
        <source>First Name</source>
        <translation>Prénom</translation>
    </message>
    <message>
        <source>Last Name</source>
        <translation>Nom de famille</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Numéro</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>Send Later…</source>
        <translation>Envoyer plus tard…</translation>
    </message>
    <message>
        <source>Send Now</source>
        <translation>Envoyer maintenant</translation>
    </message>
    <message>
        <source>Other Replies</source>
        <translation>Autres réponses</translation>
    </message>
    <message>
        <source>Replies</source>
        <translation>Réponses</translation>
    </message>
    <message>
        <source>Group from Replies…</source>
        <translation>Groupe d’après les réponses…</translation>
    </message>
    <message>
        <source>Allow Messages Again</source>
        <translation>Autoriser de nouveau les messages</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Oui</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Non</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>NavigationBar</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>Strings</name>
    <message>
        <source>Velotext</source>
        <translation>Velotext</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Groupes</translation>
    </message>
    <message>
        <source>Drafts</source>
        <translation>Brouillons</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historique</translation>
    </message>
    <message>
        <source>Members of group: %s</source>
        <translation>Membres du groupe&#xa0;: %s</translation>
    </message>
    <message>
        <source>Recipients</source>
        <translation>Destinataires</translation>
    </message>
    <message>
        <source>Good day to you!</source>
        <translation>Bonjour&#xa0;!</translation>
    </message>
    <message>
        <source>Sending...</source>
        <translation>Envoi en cours…</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Échec</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this group and all its members?</source>
        <translation>Voulez-vous vraiment supprimer ce groupe et tous ses membres&#xa0;?</translation>
    </message>
    <message>
        <source>Are you sure you want to clear?</source>
        <translation>Voulez-vous vraiment tout vider&#xa0;?</translation>
    </message>
    <message>
        <source>Do you want to receive delivery notification?<byte value="xd"/>
<byte value="xd"/>
Note: Delivery notification is 1 SMS per recepient.</source>
        <translation>Voulez-vous recevoir un accusé de réception&#xa0;?<byte value="xd"/>
<byte value="xd"/>
Remarque&#xa0;: un accusé de réception coûte 1 SMS par destinataire.</translation>
    </message>
    <message>
        <source>Please select a contact</source>
        <translation>Veuillez choisir un contact</translation>
    </message>
    <message>
        <source>Nothing was sent: the message could not be stored.</source>
        <translation>Rien n’a été envoyé&#xa0;: le message n’a pas pu être enregistré.</translation>
    </message>
    <message>
        <source>Nothing was sent: the recipients could not be read.</source>
        <translation>Rien n’a été envoyé&#xa0;: les destinataires n’ont pas pu être lus.</translation>
    </message>
    <message>
        <source>Nothing was sent: no recipient could be read from the contacts.</source>
        <translation>Rien n’a été envoyé&#xa0;: aucun destinataire n’a pu être lu dans les contacts.</translation>
    </message>
    <message>
        <source>Nothing was sent: another program is using the message store.</source>
        <translation>Rien n’a été envoyé&#xa0;: un autre programme utilise le magasin de messages.</translation>
    </message>
    <message>
        <source>Nothing was sent: the disk is full.</source>
        <translation>Rien n’a été envoyé&#xa0;: le disque est plein.</translation>
    </message>
    <message>
        <source>Nothing was sent: the message store cannot be used.</source>
        <translation>Rien n’a été envoyé&#xa0;: le magasin de messages est inutilisable.</translation>
    </message>
    <message>
        <source>The drafts could not be read: %s</source>
        <translation>Impossible de lire les brouillons&#xa0;: %s</translation>
    </message>
    <message>
        <source>The draft could not be saved: %s</source>
        <translation>Impossible d’enregistrer le brouillon&#xa0;: %s</translation>
    </message>
    <message>
        <source>The draft could not be deleted: %s</source>
        <translation>Impossible de supprimer le brouillon&#xa0;: %s</translation>
    </message>
    <message>
        <source>The groups could not be read: %s</source>
        <translation>Impossible de lire les groupes&#xa0;: %s</translation>
    </message>
    <message>
        <source>The group could not be saved: %s</source>
        <translation>Impossible d’enregistrer le groupe&#xa0;: %s</translation>
    </message>
    <message>
        <source>The group could not be deleted: %s</source>
        <translation>Impossible de supprimer le groupe&#xa0;: %s</translation>
    </message>
    <message>
        <source>The members could not be read: %s</source>
        <translation>Impossible de lire les membres&#xa0;: %s</translation>
    </message>
    <message>
        <source>The members could not be saved: %s</source>
        <translation>Impossible d’enregistrer les membres&#xa0;: %s</translation>
    </message>
    <message>
        <source>The members could not be deleted: %s</source>
        <translation>Impossible de supprimer les membres&#xa0;: %s</translation>
    </message>
    <message>
        <source>The message could not be saved: %s</source>
        <translation>Impossible d’enregistrer le message&#xa0;: %s</translation>
    </message>
    <message>
        <source>The message could not be read: %s</source>
        <translation>Impossible de lire le message&#xa0;: %s</translation>
    </message>
    <message>
        <source>The draft could not be read: %s</source>
        <translation>Impossible de lire le brouillon&#xa0;: %s</translation>
    </message>
    <message>
        <source>The recipient could not be added: %s</source>
        <translation>Impossible d’ajouter le destinataire&#xa0;: %s</translation>
    </message>
    <message>
        <source>The group&apos;s members could not be added: %s</source>
        <translation>Impossible d’ajouter les membres du groupe&#xa0;: %s</translation>
    </message>
    <message>
        <source>The recipients could not be cleared: %s</source>
        <translation>Impossible de retirer les destinataires&#xa0;: %s</translation>
    </message>
    <message>
        <source>The recipient could not be deleted: %s</source>
        <translation>Impossible de retirer le destinataire&#xa0;: %s</translation>
    </message>
    <message>
        <source>Nothing was sent yet.</source>
        <translation>Rien n’a encore été envoyé.</translation>
    </message>
    <message numerus="yes">
        <source>%d waiting</source>
        <translation>
            <numerusform>%d en attente</numerusform>
            <numerusform>%d en attente</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%d sent</source>
        <translation>
            <numerusform>%d envoyé</numerusform>
            <numerusform>%d envoyés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%d delivered</source>
        <translation>
            <numerusform>%d remis</numerusform>
            <numerusform>%d remis</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%d failed</source>
        <translation>
            <numerusform>%d en échec</numerusform>
            <numerusform>%d en échec</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%d unconfirmed</source>
        <translation>
            <numerusform>%d non confirmé</numerusform>
            <numerusform>%d non confirmés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%d twice in the list</source>
        <translation>
            <numerusform>%d en double dans la liste</numerusform>
            <numerusform>%d en double dans la liste</numerusform>
        </translation>
    </message>
    <message>
        <source>no recipients</source>
        <translation>aucun destinataire</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>En attente</translation>
    </message>
    <message>
        <source>Handed on</source>
        <translation>Transmis</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>Envoyé</translation>
    </message>
    <message>
        <source>Delivered</source>
        <translation>Remis</translation>
    </message>
    <message>
        <source>Unconfirmed</source>
        <translation>Non confirmé</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>En double</translation>
    </message>
    <message>
        <source>It waits to be handed to the transport.</source>
        <translation>Il attend d’être transmis au moyen d’envoi.</translation>
    </message>
    <message>
        <source>The transport has it; tmail learns later whether it was sent.</source>
        <translation>Le moyen d’envoi l’a reçu ; tmail apprendra plus tard s’il a été envoyé.</translation>
    </message>
    <message>
        <source>The transport says it was sent.</source>
        <translation>Le moyen d’envoi indique qu’il a été envoyé.</translation>
    </message>
    <message>
        <source>The network says it was delivered.</source>
        <translation>Le réseau indique qu’il a été remis.</translation>
    </message>
    <message>
        <source>It was not sent.</source>
        <translation>Il n’a pas été envoyé.</translation>
    </message>
    <message>
        <source>It may have been sent, but no one can tell; it is not sent again by itself.</source>
        <translation>Il a peut-être été envoyé, mais personne ne peut le dire ; il n’est pas renvoyé de lui-même.</translation>
    </message>
    <message>
        <source>The same number stands earlier in the message; it gets the message once, there.</source>
        <translation>Le même numéro figure plus haut dans le message ; il le reçoit une fois, là.</translation>
    </message>
    <message>
        <source>Number: %s</source>
        <translation>Numéro&#xa0;: %s</translation>
    </message>
    <message>
        <source>State: %s</source>
        <translation>État&#xa0;: %s</translation>
    </message>
    <message>
        <source>Reason: %s</source>
        <translation>Raison&#xa0;: %s</translation>
    </message>
    <message>
        <source>Attempts: %d</source>
        <translation>Tentatives&#xa0;: %d</translation>
    </message>
    <message>
        <source>Queued: %s</source>
        <translation>Mis en file&#xa0;: %s</translation>
    </message>
    <message>
        <source>Last change: %s</source>
        <translation>Dernier changement&#xa0;: %s</translation>
    </message>
    <message>
        <source>Next attempt: %s</source>
        <translation>Prochaine tentative&#xa0;: %s</translation>
    </message>
    <message>
        <source>%s, queued %s, %s</source>
        <translation>%s, mis en file %s, %s</translation>
    </message>
    <message>
        <source>%s, %s, %s</source>
        <translation>%s, %s, %s</translation>
    </message>
    <message numerus="yes">
        <source>Send the message again to the %d recipients it did not reach?</source>
        <translation>
            <numerusform>Renvoyer le message au %d destinataire qu’il n’a pas atteint&#xa0;?</numerusform>
            <numerusform>Renvoyer le message aux %d destinataires qu’il n’a pas atteints&#xa0;?</numerusform>
        </translation>
    </message>
    <message>
        <source>Send the message again to the recipient it did not reach?</source>
        <translation>Renvoyer le message au destinataire qu’il n’a pas atteint&#xa0;?</translation>
    </message>
    <message numerus="yes">
        <source>%d recipients may have received it already (unconfirmed). Send it to them too?</source>
        <translation>
            <numerusform>%d destinataire l’a peut-être déjà reçu (non confirmé). Le lui envoyer aussi&#xa0;?</numerusform>
            <numerusform>%d destinataires l’ont peut-être déjà reçu (non confirmé). Le leur envoyer aussi&#xa0;?</numerusform>
        </translation>
    </message>
    <message>
        <source>1 recipient may have received it already (unconfirmed). Send it to that recipient too?</source>
        <translation>1 destinataire l’a peut-être déjà reçu (non confirmé). L’envoyer aussi à ce destinataire&#xa0;?</translation>
    </message>
    <message>
        <source>There is no recipient the message did not reach.</source>
        <translation>Le message a atteint tous ses destinataires.</translation>
    </message>
    <message>
        <source>Replace the message you are writing with this text?</source>
        <translation>Remplacer le message en cours de rédaction par ce texte&#xa0;?</translation>
    </message>
    <message>
        <source>Delete this message from the history?</source>
        <translation>Supprimer ce message de l’historique&#xa0;?</translation>
    </message>
    <message>
        <source>This message is still being sent. It can be deleted once every recipient is done.</source>
        <translation>Ce message est encore en cours d’envoi. Il pourra être supprimé une fois tous les destinataires traités.</translation>
    </message>
    <message>
        <source>The history cannot be shown: %s</source>
        <translation>Impossible d’afficher l’historique&#xa0;: %s</translation>
    </message>
    <message>
        <source>The message could not be deleted: %s</source>
        <translation>Impossible de supprimer le message&#xa0;: %s</translation>
    </message>
    <message>
        <source>the message store is damaged.</source>
        <translation>le magasin de messages est endommagé.</translation>
    </message>
    <message>
        <source>the message store was written by a newer version; it is left as it is.</source>
        <translation>le magasin de messages a été écrit par une version plus récente ; il est laissé tel quel.</translation>
    </message>
    <message>
        <source>another program is using the message store.</source>
        <translation>un autre programme utilise le magasin de messages.</translation>
    </message>
    <message>
        <source>the message store cannot be read.</source>
        <translation>le magasin de messages est illisible.</translation>
    </message>
    <message>
        <source>This message is no longer in the history.</source>
        <translation>Ce message n’est plus dans l’historique.</translation>
    </message>
    <message>
        <source>the disk is full.</source>
        <translation>le disque est plein.</translation>
    </message>
    <message>
        <source>the application folder may not be written.</source>
        <translation>le dossier de l’application n’est pas accessible en écriture.</translation>
    </message>
    <message>
        <source>it is not a regular file.</source>
        <translation>ce n’est pas un fichier ordinaire.</translation>
    </message>
    <message>
        <source>the file could not be read or written.</source>
        <translation>le fichier n’a pas pu être lu ou écrit.</translation>
    </message>
    <message>
        <source>it is too long.</source>
        <translation>c’est trop long.</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nouveau</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>Contacts</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Envoyer</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Détails</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Its text: %s</source>
        <translation>Son texte&#xa0;: %s</translation>
    </message>
    <message>
        <source>%d characters, %d SMS each, %d SMS in all</source>
        <translation>%d caractères, %d SMS chacun, %d SMS en tout</translation>
    </message>
    <message>
        <source>%d–%d SMS each, %d SMS in all</source>
        <translation>%d à %d SMS chacun, %d SMS en tout</translation>
    </message>
    <message>
        <source>%d SMS each, %d SMS in all</source>
        <translation>%d SMS chacun, %d SMS en tout</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>To %s:<byte value="xd"/>
<byte value="xd"/>
%s<byte value="xd"/>
<byte value="xd"/>
%d SMS, %s</source>
        <translation>À %s&#xa0;:<byte value="xd"/>
<byte value="xd"/>
%s<byte value="xd"/>
<byte value="xd"/>
%d SMS, %s</translation>
    </message>
    <message>
        <source>Select the recipient whose text you want to see.</source>
        <translation>Sélectionnez le destinataire dont vous voulez voir le texte.</translation>
    </message>
    <message>
        <source>The contact of this recipient cannot be read, so it cannot be sent.</source>
        <translation>Le contact de ce destinataire ne peut pas être lu, le message ne peut donc pas être envoyé.</translation>
    </message>
    <message>
        <source>GSM 7-bit</source>
        <translation>GSM 7 bits</translation>
    </message>
    <message>
        <source>UCS-2 (Unicode)</source>
        <translation>UCS-2 (Unicode)</translation>
    </message>
    <message>
        <source>Nothing was sent: the text has the field %s, which is not known.<byte value="xd"/>
<byte value="xd"/>
The fields are {first name}, {last name}, {name} and {number}; {{ and }} stand for a brace.</source>
        <translation>Rien n’a été envoyé&#xa0;: le texte contient le champ %s, qui n’est pas connu.<byte value="xd"/>
<byte value="xd"/>
Les champs sont {first name}, {last name}, {name} et {number}&#xa0;; {{ et }} représentent une accolade.</translation>
    </message>
    <message>
        <source>Nothing was sent: with its fields filled in, the text for %s is longer than %d characters.</source>
        <translation>Rien n’a été envoyé&#xa0;: une fois ses champs remplis, le texte pour %s dépasse %d caractères.</translation>
    </message>
    <message>
        <source>%s: Send anyway?</source>
        <translation>%s&#xa0;: Envoyer quand même&#xa0;?</translation>
    </message>
    <message numerus="yes">
        <source>%d recipients have no first name</source>
        <translation>
            <numerusform>%d destinataire n’a pas de prénom</numerusform>
            <numerusform>%d destinataires n’ont pas de prénom</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%d recipients have no last name</source>
        <translation>
            <numerusform>%d destinataire n’a pas de nom de famille</numerusform>
            <numerusform>%d destinataires n’ont pas de nom de famille</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%d recipients have no name</source>
        <translation>
            <numerusform>%d destinataire n’a pas de nom</numerusform>
            <numerusform>%d destinataires n’ont pas de nom</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%d recipients have no number</source>
        <translation>
            <numerusform>%d destinataire n’a pas de numéro</numerusform>
            <numerusform>%d destinataires n’ont pas de numéro</numerusform>
        </translation>
    </message>
    <message>
        <source>1 recipient has no first name</source>
        <translation>1 destinataire n’a pas de prénom</translation>
    </message>
    <message>
        <source>1 recipient has no last name</source>
        <translation>1 destinataire n’a pas de nom de famille</translation>
    </message>
    <message>
        <source>1 recipient has no name</source>
        <translation>1 destinataire n’a pas de nom</translation>
    </message>
    <message>
        <source>1 recipient has no number</source>
        <translation>1 destinataire n’a pas de numéro</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Aujourd’hui</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Demain</translation>
    </message>
    <message>
        <source>Today, Tomorrow or a date like %s</source>
        <translation>Aujourd’hui, Demain ou une date comme %s</translation>
    </message>
    <message>
        <source>A time like %s</source>
        <translation>Une heure comme %s</translation>
    </message>
    <message>
        <source>Type the day as Today, Tomorrow or a date like %s.</source>
        <translation>Saisissez le jour sous la forme Aujourd’hui, Demain ou une date comme %s.</translation>
    </message>
    <message>
        <source>Type the time like %s.</source>
        <translation>Saisissez l’heure comme %s.</translation>
    </message>
    <message>
        <source>That time has passed. Choose a later one.</source>
        <translation>Cette heure est passée. Choisissez-en une plus tardive.</translation>
    </message>
    <message>
        <source>That is more than a year ahead. Choose a time within a year.</source>
        <translation>C’est dans plus d’un an. Choisissez une heure dans l’année.</translation>
    </message>
    <message>
        <source>%s does not exist on that day: the clocks go forward then. Choose another time.</source>
        <translation>%s n’existe pas ce jour-là&#xa0;: on avance les horloges. Choisissez une autre heure.</translation>
    </message>
    <message>
        <source>No timer runs for Velotext on this computer: the message goes out only while Velotext runs.</source>
        <translation>Aucun minuteur ne tourne pour Velotext sur cet ordinateur&#xa0;: le message ne part que pendant que Velotext est ouvert.</translation>
    </message>
    <message>
        <source>Scheduled for %s</source>
        <translation>Prévu pour %s</translation>
    </message>
    <message>
        <source>Scheduled for %s<byte value="xd"/>
<byte value="xd"/>
To: %s<byte value="xd"/>
<byte value="xd"/>
%s</source>
        <translation>Prévu pour %s<byte value="xd"/>
<byte value="xd"/>
À&#xa0;: %s<byte value="xd"/>
<byte value="xd"/>
%s</translation>
    </message>
    <message>
        <source>scheduled %s, sent %s</source>
        <translation>prévu %s, envoyé %s</translation>
    </message>
    <message>
        <source>Cancel this message, scheduled for %s? It is not sent.</source>
        <translation>Annuler ce message prévu pour %s&#xa0;? Il ne sera pas envoyé.</translation>
    </message>
    <message>
        <source>The phone already holds this message and will still send it at %s: its app cannot take it back. Remove it from the history all the same?</source>
        <translation>Le téléphone a déjà ce message et l’enverra quand même à %s&#xa0;: son application ne peut pas le reprendre. Le retirer quand même de l’historique&#xa0;?</translation>
    </message>
    <message>
        <source>This message is being sent now and can no longer be cancelled.</source>
        <translation>Ce message est en cours d’envoi et ne peut plus être annulé.</translation>
    </message>
    <message>
        <source>The message could not be cancelled: %s</source>
        <translation>Le message n’a pas pu être annulé&#xa0;: %s</translation>
    </message>
    <message>
        <source>The message could not be sent now: %s</source>
        <translation>Le message n’a pas pu être envoyé maintenant&#xa0;: %s</translation>
    </message>
    <message>
        <source>This message no longer waits for its time.</source>
        <translation>Ce message n’attend plus son heure.</translation>
    </message>
    <message numerus="yes">
        <source>%d opted out</source>
        <translation>
            <numerusform>%d désinscrit</numerusform>
            <numerusform>%d désinscrits</numerusform>
        </translation>
    </message>
    <message>
        <source>Opted out</source>
        <translation>Désinscrit</translation>
    </message>
    <message>
        <source>The number replied STOP: it gets no messages until they are allowed again.</source>
        <translation>Le numéro a répondu STOP&#xa0;: il ne reçoit plus de messages jusqu’à ce qu’ils soient de nouveau autorisés.</translation>
    </message>
    <message numerus="yes">
        <source>%d replies</source>
        <translation>
            <numerusform>%d réponse</numerusform>
            <numerusform>%d réponses</numerusform>
        </translation>
    </message>
    <message>
        <source>1 reply</source>
        <translation>1 réponse</translation>
    </message>
    <message>
        <source>%s · %s</source>
        <translation>%s · %s</translation>
    </message>
    <message>
        <source>Failed: %s, queued %s, %s</source>
        <translation>Échec&#xa0;: %s, mis en file %s, %s</translation>
    </message>
    <message>
        <source>%s %d</source>
        <translation>%s %d</translation>
    </message>
    <message>
        <source>other %d</source>
        <translation>autres %d</translation>
    </message>
    <message>
        <source>no answer %d</source>
        <translation>sans réponse %d</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>sans réponse</translation>
    </message>
    <message>
        <source>Answers: %s</source>
        <translation>Réponses&#xa0;: %s</translation>
    </message>
    <message>
        <source>%s, %s, %s, replied %s: %s</source>
        <translation>%s, %s, %s, a répondu %s&#xa0;: %s</translation>
    </message>
    <message>
        <source>Reply of %s:</source>
        <translation>Réponse de %s&#xa0;:</translation>
    </message>
    <message>
        <source>No reply yet.</source>
        <translation>Pas encore de réponse.</translation>
    </message>
    <message>
        <source>Replies</source>
        <translation>Réponses</translation>
    </message>
    <message>
        <source>Other Replies</source>
        <translation>Autres réponses</translation>
    </message>
    <message>
        <source>No reply came yet.</source>
        <translation>Aucune réponse n’est encore arrivée.</translation>
    </message>
    <message>
        <source>No reply came that answers none of the messages.</source>
        <translation>Aucune réponse n’est arrivée qui ne réponde à aucun des messages.</translation>
    </message>
    <message>
        <source>%s, %s: %s</source>
        <translation>%s, %s&#xa0;: %s</translation>
    </message>
    <message numerus="yes">
        <source>%s, %d recipients</source>
        <translation>
            <numerusform>%s, %d destinataire</numerusform>
            <numerusform>%s, %d destinataires</numerusform>
        </translation>
    </message>
    <message>
        <source>%s – %s</source>
        <translation>%s – %s</translation>
    </message>
    <message>
        <source>No recipient gave this answer.</source>
        <translation>Aucun destinataire n’a donné cette réponse.</translation>
    </message>
    <message numerus="yes">
        <source>%d of these recipients are no longer in the contacts and were left out of the group: %s.</source>
        <translation>
            <numerusform>%d de ces destinataires n’est plus dans les contacts et a été laissé hors du groupe&#xa0;: %s.</numerusform>
            <numerusform>%d de ces destinataires ne sont plus dans les contacts et ont été laissés hors du groupe&#xa0;: %s.</numerusform>
        </translation>
    </message>
    <message>
        <source>No group was made: none of these recipients is in the contacts any more.</source>
        <translation>Aucun groupe n’a été créé&#xa0;: aucun de ces destinataires n’est plus dans les contacts.</translation>
    </message>
    <message>
        <source>%s asked to receive no more messages (replied &quot;%s&quot; on %s).<byte value="xd"/>
<byte value="xd"/>
Allow messages to this number again?</source>
        <translation>%s a demandé à ne plus recevoir de messages (a répondu «&#xa0;%s&#xa0;» le %s).<byte value="xd"/>
<byte value="xd"/>
Autoriser de nouveau les messages vers ce numéro&#xa0;?</translation>
    </message>
    <message>
        <source>This recipient did not ask to receive no more messages.</source>
        <translation>Ce destinataire n’a pas demandé à ne plus recevoir de messages.</translation>
    </message>
    <message>
        <source>Messages could not be allowed again: %s</source>
        <translation>Les messages n’ont pas pu être autorisés de nouveau&#xa0;: %s</translation>
    </message>
    <message numerus="yes">
        <source>%d recipients asked to receive no more messages (they replied STOP) and will be left out: %s. Send to the other %d?</source>
        <translation>
            <numerusform>%d destinataire a demandé à ne plus recevoir de messages (a répondu STOP) et sera laissé de côté&#xa0;: %s. Envoyer aux %d autres&#xa0;?</numerusform>
            <numerusform>%d destinataires ont demandé à ne plus recevoir de messages (ils ont répondu STOP) et seront laissés de côté&#xa0;: %s. Envoyer aux %d autres&#xa0;?</numerusform>
        </translation>
    </message>
    <message>
        <source>1 recipient asked to receive no more messages (replied STOP) and will be left out: %s. Send to the other %d?</source>
        <translation>1 destinataire a demandé à ne plus recevoir de messages (a répondu STOP) et sera laissé de côté&#xa0;: %s. Envoyer aux %d autres&#xa0;?</translation>
    </message>
    <message>
        <source>Nothing was sent: every recipient asked to receive no more messages (they replied STOP).</source>
        <translation>Rien n’a été envoyé&#xa0;: chaque destinataire a demandé à ne plus recevoir de messages (ils ont répondu STOP).</translation>
    </message>
    <message numerus="yes">
        <source><byte value="xd"/>
<byte value="xd"/>
%d recipients were left out: they asked to receive no more messages.</source>
        <translation>
            <numerusform><byte value="xd"/>
<byte value="xd"/>
%d destinataire a été laissé de côté&#xa0;: il a demandé à ne plus recevoir de messages.</numerusform>
            <numerusform><byte value="xd"/>
<byte value="xd"/>
%d destinataires ont été laissés de côté&#xa0;: ils ont demandé à ne plus recevoir de messages.</numerusform>
        </translation>
    </message>
    <message>
        <source><byte value="xd"/>
<byte value="xd"/>
1 recipient was left out: it asked to receive no more messages.</source>
        <translation><byte value="xd"/>
<byte value="xd"/>
1 destinataire a été laissé de côté&#xa0;: il a demandé à ne plus recevoir de messages.</translation>
    </message>
    <message>
        <source>Group from Replies</source>
        <translation>Groupe d’après les réponses</translation>
    </message>
    <message>
        <source>Choose</source>
        <translation>Choisir</translation>
    </message>
</context>
<context>
    <name>tmail</name>
    <message>
        <source>Show</source>
        <translation>Afficher</translation>
    </message>
    <message>
        <source>
See History in Velotext, or tmail --status.</source>
        <translation>
Voir l’historique dans Velotext, ou tmail --status.</translation>
    </message>
    <message>
        <source>SMS cannot go out</source>
        <translation>Les SMS ne peuvent pas partir</translation>
    </message>
    <message>
        <source>%1; the messages stay in the Outbox.</source>
        <translation>%1 ; les messages restent dans la boîte d’envoi.</translation>
    </message>
    <message numerus="yes">
        <source>%n recipient(s) failed</source>
        <translation>
            <numerusform>%n destinataire en échec</numerusform>
            <numerusform>%n destinataires en échec</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n recipient(s) may not have got it (unconfirmed)</source>
        <translation>
            <numerusform>%n destinataire ne l’a peut-être pas reçu (non confirmé)</numerusform>
            <numerusform>%n destinataires ne l’ont peut-être pas reçu (non confirmé)</numerusform>
        </translation>
    </message>
    <message>
        <source>Some SMS were not sent</source>
        <translation>Certains SMS n’ont pas été envoyés</translation>
    </message>
    <message>
        <source>SMS wait to be sent</source>
        <translation>Des SMS attendent d’être envoyés</translation>
    </message>
    <message numerus="yes">
        <source>%1; %n recipient(s) wait for it.</source>
        <translation>
            <numerusform>%1 ; %n destinataire l’attend.</numerusform>
            <numerusform>%1 ; %n destinataires l’attendent.</numerusform>
        </translation>
    </message>
    <message>
        <source>cannot open the message store %1: %2</source>
        <translation>impossible d’ouvrir le magasin de messages %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Transport: %1 (%2)
</source>
        <translation>Moyen d’envoi&#xa0;: %1 (%2)
</translation>
    </message>
    <message>
        <source>Outbox: 0 messages
Sent: 0 messages
</source>
        <translation>Boîte d’envoi&#xa0;: 0 message
Envoyés&#xa0;: 0 message
</translation>
    </message>
    <message>
        <source>delivery reports: %1 delivered, %2 not delivered, %3 still pending, %4 not heard (those stay sent)</source>
        <translation>accusés de réception&#xa0;: %1 remis, %2 non remis, %3 en attente, %4 sans nouvelles (ceux-ci restent envoyés)</translation>
    </message>
    <message>
        <source>delivery reports: %1 delivered, %2 failed, %3 not heard (those stay sent)</source>
        <translation>accusés de réception&#xa0;: %1 remis, %2 en échec, %3 sans nouvelles (ceux-ci restent envoyés)</translation>
    </message>
    <message>
        <source>unknown argument &apos;%1&apos;; see tmail --help</source>
        <translation>argument inconnu « %1 »&#xa0;; voir tmail --help</translation>
    </message>
    <message>
        <source>the device folder cannot be created</source>
        <translation>impossible de créer le dossier de l’appareil</translation>
    </message>
    <message>
        <source>note: %1</source>
        <translation>remarque&#xa0;: %1</translation>
    </message>
    <message>
        <source>warning: %1</source>
        <translation>avertissement&#xa0;: %1</translation>
    </message>
    <message>
        <source>%1; messages stay in the Outbox (see tmail --help)</source>
        <translation>%1 ; les messages restent dans la boîte d’envoi (voir tmail --help)</translation>
    </message>
    <message>
        <source>%1 (see tmail --help)</source>
        <translation>%1 (voir tmail --help)</translation>
    </message>
    <message>
        <source>another tmail is sending; it takes these messages too</source>
        <translation>un autre tmail envoie ; il prend aussi ces messages</translation>
    </message>
    <message>
        <source>tmail cannot write to the message store</source>
        <translation>tmail ne peut pas écrire dans le magasin de messages</translation>
    </message>
    <message>
        <source>1 recipient waits for the transport to confirm</source>
        <translation>1 destinataire attend la confirmation du moyen d’envoi</translation>
    </message>
    <message numerus="yes">
        <source>%n recipients wait for the transport to confirm</source>
        <translation>
            <numerusform>%n destinataire attend la confirmation du moyen d’envoi</numerusform>
            <numerusform>%n destinataires attendent la confirmation du moyen d’envoi</numerusform>
        </translation>
    </message>
    <message>
        <source>%1; see tmail --status</source>
        <translation>%1 ; voir tmail --status</translation>
    </message>
    <message>
        <source>%1: %2; see tmail --status</source>
        <translation>%1&#xa0;: %2 ; voir tmail --status</translation>
    </message>
    <message>
        <source>Replies: %1 in all, 1 answers no Send (tmail --replies)</source>
        <translation>Réponses&#xa0;: %1 en tout, 1 ne répond à aucun envoi (tmail --replies)</translation>
    </message>
    <message numerus="yes">
        <source>Replies: %1 in all, %n answer no Send (tmail --replies)</source>
        <translation>
            <numerusform>Réponses&#xa0;: %1 en tout, %n ne répond à aucun envoi (tmail --replies)</numerusform>
            <numerusform>Réponses&#xa0;: %1 en tout, %n ne répondent à aucun envoi (tmail --replies)</numerusform>
        </translation>
    </message>
    <message>
        <source>Opted out: %1 since %2 (&quot;%3&quot;; tmail --opt-in lifts it)</source>
        <translation>Désinscrit&#xa0;: %1 depuis le %2 («&#xa0;%3&#xa0;»&#xa0;; tmail --opt-in le lève)</translation>
    </message>
    <message>
        <source>Replies cannot be read: %1</source>
        <translation>Impossible de lire les réponses&#xa0;: %1</translation>
    </message>
    <message>
        <source>Replies: %1</source>
        <translation>Réponses&#xa0;: %1</translation>
    </message>
    <message>
        <source>Replies cannot be read now: %1</source>
        <translation>Impossible de lire les réponses pour l’instant&#xa0;: %1</translation>
    </message>
    <message>
        <source>Replies: skipped %1</source>
        <translation>Réponses&#xa0;: ignoré %1</translation>
    </message>
    <message>
        <source>cannot read the replies: %1</source>
        <translation>impossible de lire les réponses&#xa0;: %1</translation>
    </message>
    <message>
        <source>No replies to this message</source>
        <translation>Aucune réponse à ce message</translation>
    </message>
    <message>
        <source>No replies</source>
        <translation>Aucune réponse</translation>
    </message>
    <message>
        <source> to message %1</source>
        <translation> au message %1</translation>
    </message>
    <message>
        <source> to no Send</source>
        <translation> à aucun envoi</translation>
    </message>
    <message>
        <source>no transport is set</source>
        <translation>aucun moyen d’envoi n’est réglé</translation>
    </message>
    <message>
        <source>the command transport cannot give replies</source>
        <translation>le moyen d’envoi command ne peut pas donner de réponses</translation>
    </message>
    <message>
        <source>no replies: %1</source>
        <translation>aucune réponse&#xa0;: %1</translation>
    </message>
    <message>
        <source>replies cannot be read now: %1</source>
        <translation>impossible de lire les réponses pour l’instant&#xa0;: %1</translation>
    </message>
    <message>
        <source>skipped: %1</source>
        <translation>ignoré&#xa0;: %1</translation>
    </message>
    <message>
        <source>1 new reply</source>
        <translation>1 nouvelle réponse</translation>
    </message>
    <message numerus="yes">
        <source>%n new replies</source>
        <translation>
            <numerusform>%n nouvelle réponse</numerusform>
            <numerusform>%n nouvelles réponses</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>(%n answer a Send)</source>
        <translation>
            <numerusform>(%n répond à un envoi)</numerusform>
            <numerusform>(%n répondent à un envoi)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n asked for no more SMS (STOP)</source>
        <translation>
            <numerusform>%n ne veut plus de SMS (STOP)</numerusform>
            <numerusform>%n ne veulent plus de SMS (STOP)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n asked for SMS again (START)</source>
        <translation>
            <numerusform>%n veut de nouveau des SMS (START)</numerusform>
            <numerusform>%n veulent de nouveau des SMS (START)</numerusform>
        </translation>
    </message>
    <message>
        <source>--replies wants a message id, not &apos;%1&apos;; see tmail --status</source>
        <translation>--replies attend un identifiant de message, pas «&#xa0;%1&#xa0;»&#xa0;; voir tmail --status</translation>
    </message>
    <message>
        <source>--opt-in wants a phone number, not &apos;%1&apos;</source>
        <translation>--opt-in attend un numéro de téléphone, pas «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>cannot write to the message store: %1</source>
        <translation>impossible d’écrire dans le magasin de messages&#xa0;: %1</translation>
    </message>
    <message>
        <source>%1 gets SMS again</source>
        <translation>%1 reçoit de nouveau des SMS</translation>
    </message>
    <message>
        <source>%1 was not opted out; nothing changed</source>
        <translation>%1 n’était pas désinscrit&#xa0;; rien n’a changé</translation>
    </message>
    <message>
        <source>--opt-in wants the number; see tmail --help</source>
        <translation>--opt-in attend le numéro&#xa0;; voir tmail --help</translation>
    </message>
    <message>
        <source>these options do not go together; see tmail --help</source>
        <translation>ces options ne vont pas ensemble&#xa0;; voir tmail --help</translation>
    </message>
    <message>
        <source>cannot read the %1 folder</source>
        <translation>impossible de lire le dossier %1</translation>
    </message>
    <message>
        <source>Outbox: 1 message</source>
        <translation>Boîte d’envoi&#xa0;: 1 message</translation>
    </message>
    <message numerus="yes">
        <source>Outbox: %n messages</source>
        <translation>
            <numerusform>Boîte d’envoi&#xa0;: %n message</numerusform>
            <numerusform>Boîte d’envoi&#xa0;: %n messages</numerusform>
        </translation>
    </message>
    <message>
        <source>Sent: 1 message</source>
        <translation>Envoyés&#xa0;: 1 message</translation>
    </message>
    <message numerus="yes">
        <source>Sent: %n messages</source>
        <translation>
            <numerusform>Envoyés&#xa0;: %n message</numerusform>
            <numerusform>Envoyés&#xa0;: %n messages</numerusform>
        </translation>
    </message>
    <message>
        <source>message %1, submitted %2</source>
        <translation>message %1, déposé le %2</translation>
    </message>
    <message>
        <source>, scheduled for %1</source>
        <translation>, prévu pour %1</translation>
    </message>
    <message>
        <source>, scheduled %1</source>
        <translation>, prévu %1</translation>
    </message>
    <message>
        <source>, delivery report</source>
        <translation>, accusé de réception</translation>
    </message>
    <message>
        <source>1 reply (tmail --replies %1)</source>
        <translation>1 réponse (tmail --replies %1)</translation>
    </message>
    <message numerus="yes">
        <source>%n replies (tmail --replies %1)</source>
        <translation>
            <numerusform>%n réponse (tmail --replies %1)</numerusform>
            <numerusform>%n réponses (tmail --replies %1)</numerusform>
        </translation>
    </message>
    <message>
        <source>cannot read the recipients</source>
        <translation>impossible de lire les destinataires</translation>
    </message>
    <message>
        <source>being handed to the transport</source>
        <translation>en cours de transmission au moyen d’envoi</translation>
    </message>
    <message>
        <source>The transport does not keep messages until their time (%1): tmail keeps scheduled messages and hands them at their time, so they go out only if tmail runs then.</source>
        <translation>Le moyen d’envoi ne garde pas les messages jusqu’à leur heure (%1)&#xa0;: tmail garde les messages prévus et les transmet à leur heure, ils ne partent donc que si tmail tourne à ce moment-là.</translation>
    </message>
    <message>
        <source>Recipients:</source>
        <translation>Destinataires&#xa0;:</translation>
    </message>
    <message numerus="yes">
        <source>Replies: %n came in and wait to be kept (tmail --receive)</source>
        <translation>
            <numerusform>Réponses&#xa0;: %n arrivée qui attend d’être gardée (tmail --receive)</numerusform>
            <numerusform>Réponses&#xa0;: %n arrivées qui attendent d’être gardées (tmail --receive)</numerusform>
        </translation>
    </message>
    <message>
        <source>1 reply to &apos;%1&apos;</source>
        <translation>1 réponse à «&#xa0;%1&#xa0;»</translation>
    </message>
    <message numerus="yes">
        <source>%n replies to &apos;%1&apos;</source>
        <translation>
            <numerusform>%n réponse à «&#xa0;%1&#xa0;»</numerusform>
            <numerusform>%n réponses à «&#xa0;%1&#xa0;»</numerusform>
        </translation>
    </message>
    <message>
        <source>1 reply that answers no message</source>
        <translation>1 réponse qui ne répond à aucun message</translation>
    </message>
    <message numerus="yes">
        <source>%n replies that answer no message</source>
        <translation>
            <numerusform>%n réponse qui ne répond à aucun message</numerusform>
            <numerusform>%n réponses qui ne répondent à aucun message</numerusform>
        </translation>
    </message>
    <message>
        <source>See Other Replies in Velotext&apos;s History, or tmail --replies 0.</source>
        <translation>Voir Autres réponses dans l’historique de Velotext, ou tmail --replies 0.</translation>
    </message>
    <message>
        <source>See the message in Velotext&apos;s History, or tmail --replies %1.</source>
        <translation>Voir le message dans l’historique de Velotext, ou tmail --replies %1.</translation>
    </message>
    <message>
        <source>Other messages got replies too. </source>
        <translation>D’autres messages ont aussi reçu des réponses. </translation>
    </message>
    <message>
        <source>Usage: tmail [--watch | --status | --receive | --replies [MESSAGE-ID] [--json] |
             --opt-in NUMBER | --help | --version]

Sends every message waiting in the Outbox of the message store (messages.db in the
device folder), one SMS per recipient, and learns from the transport what became of
each one. A recipient is never handed on twice, also after tmail was stopped, a full
disk or a hung transport; a number that already stands earlier in the same message is
sent once. Only one tmail works at a time; a second one leaves the work to it.

Each recipient is in one of these states:
  queued       waiting to be handed on (also between attempts)
  handed       the transport has it (for gammu-smsd: in its outbox); tmail asks again
               on every run
  sent         the transport says it left (gammu-smsd moved it to its sent folder; the
               command exited with 0)
  failed       refused for good, with the reason
  unconfirmed  it may have left, but no one can tell (the command was killed or hung);
               never sent again, never counted as sent
  duplicate    the same number stands earlier in the message
  opted-out    the number replied STOP: never handed, never counted as failed, never
               sent again (see honour-stop)
A message moves to Sent when none of its recipients is queued or handed any more.

  --watch    also wait, at most watch-timeout seconds once all are handed, until no
             recipient is handed (with modemmanager or android-gateway: for the delivery
             reports that were asked for; with kdeconnect: for the phone&apos;s message list)
  --status   list every message per recipient and its replies; it only reads, also
             while tmail runs
  --receive  read the replies that came in and send nothing
  --replies [MESSAGE-ID]  list the replies (to that message; 0: those that answer no
             Send), newest first; with --json as one JSON array
  --opt-in NUMBER  lift the opt-out of a number that replied STOP
  --help     show this text
  --version  show the version

Settings: $XDG_CONFIG_HOME/velotext/tmail.conf (else ~/.config/velotext/tmail.conf;
tmail.conf in the device folder is still read when that is missing), lines of
key = value, &apos;#&apos; starts a comment:

  transport = auto | modemmanager | kdeconnect | gammu-smsd | gammu-sql | android-gateway |
              command | none
                     auto (the default): modemmanager where the system D-Bus has a modem
                     that can send SMS, else kdeconnect where one paired phone can, else
                     none
  modem = 0          modemmanager: the modem&apos;s equipment identifier (IMEI) or index; only
                     needed when several modems can send
  modem-timeout = 120  seconds to wait for the modem&apos;s answer; without one the SMS is
                     unconfirmed and never sent again
  kdeconnect-device = Pixel   kdeconnect: the paired phone&apos;s id or name (as KDE Connect
                     or GSConnect shows it); only needed when several phones can send
  kdeconnect-timeout = 25   seconds for one call to KDE Connect; a send without an answer
                     is unconfirmed. The phone reports nothing: its message list decides
                     sent or failed within watch-timeout, else unconfirmed (GSConnect: at
                     once); at most 1 SMS a second unless rate-limit is set
  gammu-smsd-config = /etc/gammu-smsdrc   the daemon&apos;s config (files service);
                                          set transmitformat = auto in it
  pg-host, pg-port, pg-database, pg-user   gammu-sql: the daemons&apos; PostgreSQL database
  pg-password-file = ~/.config/velotext/pg-password   its password (mode 0600); without
                     it PGPASSFILE or ~/.pgpass is used
  sender-id = phone1   gammu-sql: only this daemon&apos;s phone sends (default: any)
  daemon-time-zone = Europe/Berlin   gammu-sql: the zone of the daemons&apos; clocks, in
                     which they write when a reply came (default: this computer&apos;s)
  gateway-url = http://192.168.1.20:8080   android-gateway: the local server of the
                     phone&apos;s SMS gateway app, or a server&apos;s API base (https://...);
                     plain http:// only to a private, link-local or .local address
  gateway-user = sms   the user the app shows (default sms)
  gateway-password-file = ~/.config/velotext/gateway-password   its password (a file
                     of yours, mode 0600; never in tmail.conf)
  gateway-sim = 1    the phone&apos;s SIM, 1 to 3 (default: the phone&apos;s choice)
  gateway-device = ID   a server&apos;s device id (default: the server&apos;s choice)
  gateway-ca-file = ~/ca.pem   a private server&apos;s own CA (default: the system&apos;s CAs)
  gateway-timeout = 30   seconds for one request; without an answer the recipients
                     stay queued (the phone never sends one twice)
  command = /usr/local/bin/send-sms {number} {text}
                     run without a shell; double quotes group words; {number} and {text}
                     are replaced in each argument, {report} by yes or no;
                     exit status 0 means sent
  command-timeout = 60   seconds a command may take; then it is stopped (unconfirmed)
  rate-limit = 0     at most this many SMS per minute, also across runs (0: no limit;
                     unset with kdeconnect: 60)
  retries = 3        further attempts after a failed one
  retry-delay = 30   seconds between attempts
  watch-timeout = 600    how long --watch waits at most
  reply-window = 14  days: a reply answers the latest Send to its number at most this
                     old; older or unknown ones are kept, answering no Send
  honour-stop = yes  a reply STOP (STOPALL, UNSUBSCRIBE, CANCEL, END, QUIT, STOPP,
                     ARRET, BAJA) opts its number out; START or UNSTOP opts it in again

Replies: every run reads the SMS that came back after its sending work, --watch on
every pass; each is kept once and tied to the Send it answers. gammu-smsd: from its
InboxPath (set InboxFormat = unicode); command: none. The files and messages of the
daemon or the phone are never removed. Replies never change the exit status.

Exit status: 0 all sent; 1 some recipients failed or are unconfirmed; 2 bad usage or
settings; 3 no transport set (messages stay queued); 4 transport unavailable (messages
stay queued); 5 the message store cannot be used; 6 handed on, but not all confirmed
as sent yet (run tmail again, or tmail --watch, to learn more).
</source>
        <translation>Utilisation : tmail [--watch | --status | --receive | --replies [ID-MESSAGE] [--json] |
                     --opt-in NUMÉRO | --help | --version]

Envoie chaque message en attente dans la boîte d’envoi du magasin de messages (messages.db
dans le dossier de l’appareil), un SMS par destinataire, et apprend du moyen d’envoi ce que
chacun est devenu. Un destinataire n’est jamais transmis deux fois, même après un arrêt de
tmail, un disque plein ou un moyen d’envoi bloqué ; un numéro qui figure déjà plus haut dans
le même message n’est envoyé qu’une fois. Un seul tmail travaille à la fois ; un second lui
laisse le travail.

Chaque destinataire est dans l’un de ces états :
  queued       en attente de transmission (aussi entre deux tentatives)
  handed       le moyen d’envoi l’a (pour gammu-smsd : dans sa boîte d’envoi) ; tmail
               redemande à chaque exécution
  sent         le moyen d’envoi dit qu’il est parti (gammu-smsd l’a mis dans son dossier
               des envoyés ; la commande a terminé avec 0)
  failed       refusé définitivement, avec la raison
  unconfirmed  il est peut-être parti, mais personne ne peut le dire (la commande a été
               tuée ou bloquée) ; jamais renvoyé, jamais compté comme envoyé
  duplicate    le même numéro figure plus haut dans le message
  opted-out    le numéro a répondu STOP : jamais transmis, jamais compté en échec, jamais
               renvoyé (voir honour-stop)
Un message passe dans Envoyés quand aucun de ses destinataires n’est plus queued ni handed.

  --watch    attendre aussi, au plus watch-timeout secondes une fois tout transmis, qu’aucun
             destinataire ne soit plus handed (avec modemmanager ou android-gateway : les
             accusés de réception demandés ; avec kdeconnect : la liste des messages du
             téléphone)
  --status   lister chaque message par destinataire et ses réponses ; lecture seule,
             aussi pendant tmail
  --receive  lire les réponses arrivées et ne rien envoyer
  --replies [ID-MESSAGE]  lister les réponses (à ce message ; 0 : celles qui ne répondent
             à aucun envoi), les plus récentes d’abord ; avec --json en un tableau JSON
  --opt-in NUMÉRO  lever la désinscription d’un numéro qui a répondu STOP
  --help     afficher ce texte
  --version  afficher la version

Réglages : $XDG_CONFIG_HOME/velotext/tmail.conf (sinon ~/.config/velotext/tmail.conf ;
tmail.conf dans le dossier de l’appareil est encore lu s’il manque), des lignes
clé = valeur, « # » commence un commentaire :

  transport = auto | modemmanager | kdeconnect | gammu-smsd | gammu-sql | android-gateway |
              command | none
                     auto (par défaut) : modemmanager là où le D-Bus système a un modem qui
                     peut envoyer des SMS, sinon kdeconnect là où un téléphone associé le
                     peut, sinon none
  modem = 0          modemmanager : l’identifiant du modem (IMEI) ou son index ; utile
                     seulement quand plusieurs modems peuvent envoyer
  modem-timeout = 120  secondes d’attente de la réponse du modem ; sans réponse le SMS est
                     unconfirmed et n’est jamais renvoyé
  kdeconnect-device = Pixel   kdeconnect : l’identifiant ou le nom du téléphone associé
                     (tel que KDE Connect ou GSConnect le montre) ; utile seulement quand
                     plusieurs téléphones peuvent envoyer
  kdeconnect-timeout = 25   secondes pour un appel à KDE Connect ; un envoi sans réponse est
                     unconfirmed. Le téléphone ne signale rien : sa liste de messages décide
                     de sent ou failed dans le délai watch-timeout, sinon unconfirmed
                     (GSConnect : aussitôt) ; au plus 1 SMS par seconde sauf si rate-limit
                     est défini
  gammu-smsd-config = /etc/gammu-smsdrc   la configuration du démon (service files) ;
                                          y mettre transmitformat = auto
  pg-host, pg-port, pg-database, pg-user   gammu-sql : la base PostgreSQL des démons
  pg-password-file = ~/.config/velotext/pg-password   son mot de passe (mode 0600) ; sans
                     lui PGPASSFILE ou ~/.pgpass est utilisé
  sender-id = phone1   gammu-sql : seul le téléphone de ce démon envoie (par défaut : tous)
  daemon-time-zone = Europe/Berlin   gammu-sql : le fuseau des horloges des démons, dans
                     lequel ils notent l’arrivée d’une réponse (par défaut : celui de cet
                     ordinateur)
  gateway-url = http://192.168.1.20:8080   android-gateway : le serveur local de l’app de
                     passerelle SMS du téléphone, ou la base de l’API d’un serveur
                     (https://...) ; http:// simple seulement vers une adresse privée,
                     lien-local ou .local
  gateway-user = sms   l’utilisateur que l’app affiche (par défaut sms)
  gateway-password-file = ~/.config/velotext/gateway-password   son mot de passe (un
                     fichier à vous, mode 0600 ; jamais dans tmail.conf)
  gateway-sim = 1    la carte SIM du téléphone, de 1 à 3 (par défaut : le choix du téléphone)
  gateway-device = ID   l’identifiant d’appareil d’un serveur (par défaut : le choix du
                     serveur)
  gateway-ca-file = ~/ca.pem   l’autorité de certification propre d’un serveur privé (par
                     défaut : celles du système)
  gateway-timeout = 30   secondes pour une requête ; sans réponse les destinataires restent
                     queued (le téléphone n’en envoie jamais un deux fois)
  command = /usr/local/bin/send-sms {number} {text}
                     exécutée sans shell ; les guillemets doubles regroupent des mots ;
                     {number} et {text} sont remplacés dans chaque argument, {report} par
                     yes ou no ; le code de sortie 0 signifie envoyé
  command-timeout = 60   secondes que peut prendre une commande ; ensuite elle est arrêtée
                     (unconfirmed)
  rate-limit = 0     au plus ce nombre de SMS par minute, aussi d’une exécution à l’autre
                     (0 : pas de limite ; non défini avec kdeconnect : 60)
  retries = 3        tentatives supplémentaires après un échec
  retry-delay = 30   secondes entre deux tentatives
  watch-timeout = 600    durée maximale d’attente de --watch
  reply-window = 14  jours : une réponse répond au dernier envoi à son numéro datant au
                     plus de ce délai ; les plus anciennes ou inconnues sont gardées, sans
                     envoi auquel répondre
  honour-stop = yes  une réponse STOP (STOPALL, UNSUBSCRIBE, CANCEL, END, QUIT, STOPP,
                     ARRET, BAJA) désinscrit son numéro ; START ou UNSTOP le réinscrit

Réponses : chaque exécution lit les SMS revenus après son travail d’envoi, --watch à
chaque passage ; chacune est gardée une fois et rattachée à l’envoi auquel elle répond.
gammu-smsd : depuis son InboxPath (régler InboxFormat = unicode) ; command : aucune. Les
fichiers et messages du démon ou du téléphone ne sont jamais supprimés. Les réponses ne
changent jamais le code de sortie.

Code de sortie : 0 tout envoyé ; 1 des destinataires en échec ou non confirmés ; 2 mauvaise
utilisation ou mauvais réglages ; 3 aucun moyen d’envoi défini (les messages restent en
file) ; 4 moyen d’envoi indisponible (les messages restent en file) ; 5 le magasin de
messages est inutilisable ; 6 transmis, mais pas encore tous confirmés comme envoyés
(relancer tmail, ou tmail --watch, pour en savoir plus).
</translation>
    </message>
    <message>
        <source>1 SMS may not have been sent; the phone did not confirm it</source>
        <translation>1 SMS n’a peut-être pas été envoyé&#xa0;; le téléphone ne l’a pas confirmé</translation>
    </message>
    <message numerus="yes">
        <source>%n SMS may not have been sent; the phone did not confirm them</source>
        <translation>
            <numerusform>%n SMS n’a peut-être pas été envoyé&#xa0;; le téléphone ne l’a pas confirmé</numerusform>
            <numerusform>%n SMS n’ont peut-être pas été envoyés&#xa0;; le téléphone ne les a pas confirmés</numerusform>
        </translation>
    </message>
    <message>
        <source>another tmail is reading the replies</source>
        <translation>un autre tmail lit les réponses</translation>
    </message>
    <message>
        <source>replies cannot be read: the SMS gateway app on the phone does not list received SMS (GET /inbox answered 404 at %1); update the app to version 1.59.0 or later, or check gateway-url</source>
        <translation>impossible de lire les réponses&#xa0;: l’application SMS Gateway du téléphone ne liste pas les SMS reçus (GET /inbox a répondu 404 le %1)&#xa0;; mettez l’application à jour en version 1.59.0 ou ultérieure, ou vérifiez gateway-url</translation>
    </message>
    <message>
        <source>replies cannot be read: the SMS gateway&apos;s server does not list received SMS (GET /inbox answered 501 at %1); set gateway-url to the phone&apos;s local server (http://&lt;phone&gt;:8080) to read them</source>
        <translation>impossible de lire les réponses&#xa0;: le serveur de la passerelle SMS ne liste pas les SMS reçus (GET /inbox a répondu 501 le %1)&#xa0;; réglez gateway-url sur le serveur local du téléphone (http://&lt;phone&gt;:8080) pour les lire</translation>
    </message>
    <message>
        <source>replies cannot be read with InboxFormat = detail: set InboxFormat = unicode in the gammu-smsd config</source>
        <translation>impossible de lire les réponses avec InboxFormat = detail&#xa0;: mettez InboxFormat = unicode dans la configuration de gammu-smsd</translation>
    </message>
    <message>
        <source>set InboxFormat = unicode in the gammu-smsd config: with the standard format, characters outside the daemon&apos;s locale arrive as &apos;?&apos;</source>
        <translation>mettez InboxFormat = unicode dans la configuration de gammu-smsd&#xa0;: avec le format standard, les caractères hors de la locale du démon arrivent sous forme de «&#xa0;?&#xa0;»</translation>
    </message>
    <message>
        <source>replies cannot be read through GSConnect (it offers no way to read the phone&apos;s messages); KDE Connect can</source>
        <translation>impossible de lire les réponses via GSConnect (il ne permet pas de lire les messages du téléphone)&#xa0;; KDE Connect le permet</translation>
    </message>
</context>
<context>
    <name>velotext</name>
    <message>
        <source>Usage: velotext [--history | --replies | --help | --version]

Sends one SMS text to many recipients at once: write a message or take a saved draft,
collect recipients from the contacts or from saved groups, and press Send. The message
is queued in the message store and tmail transmits it.

  --history   open the History screen: what became of each message sent
  --replies   open the message that got the latest reply: who answered what
  --help      show this text
  --version   show the version

A second start brings the running Velotext to the front, with the History screen
(or the message) open when --history (or --replies) is given. See velotext(1).
</source>
        <translation>Utilisation : velotext [--history | --replies | --help | --version]

Envoie un même SMS à de nombreux destinataires à la fois : écrivez un message ou prenez un
brouillon enregistré, choisissez les destinataires dans les contacts ou dans les groupes
enregistrés, puis appuyez sur Envoyer. Le message est mis en file dans la base des messages
et tmail le transmet.

  --history   ouvrir l’écran Historique : ce qu’est devenu chaque message envoyé
  --replies   ouvrir le message qui a reçu la dernière réponse : qui a répondu quoi
  --help      afficher ce texte
  --version   afficher la version

Un second lancement met au premier plan le Velotext déjà ouvert, avec l’écran Historique
(ou le message) ouvert si --history (ou --replies) est donné. Voir velotext(1).
</translation>
    </message>
</context>
<context>
    <name>velotext-contacts</name>
    <message>
        <source>no command given</source>
        <translation>aucune commande donnée</translation>
    </message>
    <message>
        <source>import needs a file</source>
        <translation>import demande un fichier</translation>
    </message>
    <message>
        <source>list takes no arguments</source>
        <translation>list ne prend pas d’argument</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation>commande inconnue « %1 »</translation>
    </message>
    <message>
        <source>; the file was left as it is</source>
        <translation> ; le fichier a été laissé tel quel</translation>
    </message>
    <message>
        <source>; nothing was imported</source>
        <translation> ; rien n’a été importé</translation>
    </message>
    <message>
        <source>show needs one contact id</source>
        <translation>show demande un identifiant de contact</translation>
    </message>
    <message>
        <source>there is no contact %1</source>
        <translation>il n’y a pas de contact %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a contact id</source>
        <translation>« %1 » n’est pas un identifiant de contact</translation>
    </message>
    <message>
        <source>delete needs a contact id</source>
        <translation>delete demande un identifiant de contact</translation>
    </message>
    <message>
        <source>Deleted contact %1</source>
        <translation>Contact %1 supprimé</translation>
    </message>
    <message>
        <source>add needs a name and at least one number</source>
        <translation>add demande un nom et au moins un numéro</translation>
    </message>
    <message>
        <source>a number may not be empty</source>
        <translation>un numéro ne peut pas être vide</translation>
    </message>
    <message>
        <source>Added contact %1</source>
        <translation>Contact %1 ajouté</translation>
    </message>
    <message>
        <source>export needs one file</source>
        <translation>export demande un fichier</translation>
    </message>
    <message>
        <source>cannot write to standard output</source>
        <translation>impossible d’écrire sur la sortie standard</translation>
    </message>
    <message>
        <source>a group name may not be empty</source>
        <translation>un nom de groupe ne peut pas être vide</translation>
    </message>
    <message>
        <source>a group name has at most %1 characters</source>
        <translation>un nom de groupe a au plus %1 caractères</translation>
    </message>
    <message>
        <source>Usage: velotext-contacts COMMAND [ARGUMENT...]
Keeps the device&apos;s contacts (contacts.db in the device folder: $VELOTEXT_DEVICE_DIR,
else $XDG_DATA_HOME/velotext-device).

Commands:
  import [--group NAME] FILE...
                        add the contacts of vCard files (2.1, 3.0, 4.0) and CSV files
                        (comma, semicolon or tab; UTF-8, UTF-16 or Windows-1252; a
                        header row naming the columns: Name, First Name, Last Name,
                        Phone, Mobile, ... in English, German, French or Spanish, or
                        as Google Contacts and Outlook export them). A card or row
                        whose UID is known updates that contact; one equal to a
                        stored contact changes nothing. A file that cannot be read
                        stops the import; unreadable values and cards are left out
                        and named, rows without a number skipped and counted.
                        --group puts the imported contacts into that group of
                        Velotext, made when missing. Makes contacts.db when there
                        is none. A CSV file without a header known: status 2.
  list                  every contact: object id, name, number of phone numbers
  show ID               one contact with its numbers and their property ids
  add NAME NUMBER...    a new contact with these phone numbers (makes contacts.db
                        when there is none)
  delete ID...          delete contacts
  export [--csv] FILE   write every contact to a vCard 3.0 file, or with --csv to a
                        UTF-8 CSV file that import reads back (- for standard output)
  --help                this text
  --version             the version
</source>
        <translation>Utilisation : velotext-contacts COMMANDE [ARGUMENT...]
Gère les contacts de l’appareil (contacts.db dans le dossier de l’appareil :
$VELOTEXT_DEVICE_DIR, sinon $XDG_DATA_HOME/velotext-device).

Commandes :
  import [--group NOM] FICHIER...
                        ajouter les contacts de fichiers vCard (2.1, 3.0, 4.0) et de
                        fichiers CSV (virgule, point-virgule ou tabulation ; UTF-8, UTF-16 ou
                        Windows-1252 ; une ligne d’en-tête nommant les colonnes : Name,
                        First Name, Last Name, Phone, Mobile, ... en anglais, allemand,
                        français ou espagnol, ou comme Google Contacts et Outlook les
                        exportent). Une carte ou ligne dont l’UID est connu met ce contact
                        à jour ; une identique à un contact enregistré ne change rien. Un
                        fichier illisible arrête l’import ; les valeurs et cartes
                        illisibles sont laissées de côté et signalées, les lignes sans
                        numéro ignorées et comptées. --group place les contacts importés
                        dans ce groupe de Velotext, créé s’il manque. Crée contacts.db
                        s’il n’existe pas. Un fichier CSV sans en-tête connu : code 2.
  list                  chaque contact : identifiant, nom, nombre de numéros
  show ID               un contact avec ses numéros et leurs identifiants de propriété
  add NOM NUMÉRO...     un nouveau contact avec ces numéros (crée contacts.db s’il
                        n’existe pas)
  delete ID...          supprimer des contacts
  export [--csv] FICHIER  écrire chaque contact dans un fichier vCard 3.0, ou avec --csv
                        dans un fichier CSV UTF-8 que import relit (- pour la sortie
                        standard)
  --help                ce texte
  --version             la version
</translation>
    </message>
    <message>
        <source>--group needs one group name</source>
        <translation>--group demande un nom de groupe</translation>
    </message>
    <message>
        <source>--group cannot be used here</source>
        <translation>--group ne peut pas être utilisé ici</translation>
    </message>
    <message>
        <source>; the group was left as it was</source>
        <translation>&#xa0;; le groupe a été laissé tel quel</translation>
    </message>
    <message>
        <source>; the contacts were imported, the group was left as it was</source>
        <translation>&#xa0;; les contacts ont été importés, le groupe a été laissé tel quel</translation>
    </message>
    <message numerus="yes">
        <source>Group &quot;%1&quot;%2: %3 added, %n members already</source>
        <translation>
            <numerusform>Groupe «&#xa0;%1&#xa0;»%2&#xa0;: %3 ajoutés, %n déjà membre</numerusform>
            <numerusform>Groupe «&#xa0;%1&#xa0;»%2&#xa0;: %3 ajoutés, %n déjà membres</numerusform>
        </translation>
    </message>
    <message>
        <source> (new)</source>
        <translation> (nouveau)</translation>
    </message>
    <message numerus="yes">
        <source>; %n contacts without a number left out</source>
        <translation>
            <numerusform>&#xa0;; %n contact sans numéro laissé de côté</numerusform>
            <numerusform>&#xa0;; %n contacts sans numéro laissés de côté</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Exported %n contacts to %1</source>
        <translation>
            <numerusform>%n contact exporté vers %1</numerusform>
            <numerusform>%n contacts exportés vers %1</numerusform>
        </translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>permission refusée</translation>
    </message>
    <message>
        <source>no such file</source>
        <translation>fichier introuvable</translation>
    </message>
    <message>
        <source>locked by another program</source>
        <translation>verrouillé par un autre programme</translation>
    </message>
    <message>
        <source>not a database, or damaged</source>
        <translation>pas une base de données, ou endommagée</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>le disque est plein</translation>
    </message>
    <message>
        <source>error 0x%1</source>
        <translation>erreur 0x%1</translation>
    </message>
    <message>
        <source>cannot create %1: %2</source>
        <translation>impossible de créer %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>there is no contacts database at %1 (import contacts to make one)</source>
        <translation>il n’y a pas de base de contacts à %1 (importez des contacts pour en créer une)</translation>
    </message>
    <message>
        <source>cannot open %1: it is a symbolic link, which is not followed (put the database itself there)</source>
        <translation>impossible d’ouvrir %1&#xa0;: c’est un lien symbolique, qui n’est pas suivi (placez-y la base elle-même)</translation>
    </message>
    <message>
        <source>cannot open %1: it is not a file (a folder or a device is in its place)</source>
        <translation>impossible d’ouvrir %1&#xa0;: ce n’est pas un fichier (un dossier ou un périphérique est à sa place)</translation>
    </message>
    <message>
        <source>cannot open %1: %2</source>
        <translation>impossible d’ouvrir %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>cannot open %1: %2 (%3)</source>
        <translation>impossible d’ouvrir %1&#xa0;: %2 (%3)</translation>
    </message>
    <message>
        <source>cannot open %1: it has schema version %2, newer than this program&apos;s %3</source>
        <translation>impossible d’ouvrir %1&#xa0;: sa version de schéma %2 est plus récente que la version %3 de ce programme</translation>
    </message>
    <message>
        <source>cannot open %1: it is not a contacts database</source>
        <translation>impossible d’ouvrir %1&#xa0;: ce n’est pas une base de contacts</translation>
    </message>
    <message>
        <source>cannot open %1: the file is empty, no contacts database yet (import contacts to make one)</source>
        <translation>impossible d’ouvrir %1&#xa0;: le fichier est vide, pas encore de base de contacts (importez des contacts pour en créer une)</translation>
    </message>
    <message>
        <source>the contacts database is not open</source>
        <translation>la base de contacts n’est pas ouverte</translation>
    </message>
    <message>
        <source>contact %1 has too many phone numbers</source>
        <translation>le contact %1 a trop de numéros de téléphone</translation>
    </message>
    <message>
        <source>no contact object ids are left</source>
        <translation>il ne reste plus d’identifiant d’objet pour les contacts</translation>
    </message>
    <message>
        <source>a contact needs a name or a number</source>
        <translation>un contact doit avoir un nom ou un numéro</translation>
    </message>
    <message>
        <source>damaged UTF-16 text</source>
        <translation>texte UTF-16 endommagé</translation>
    </message>
    <message>
        <source>card left out: it has no END:VCARD (the file is cut off?)</source>
        <translation>fiche ignorée&#xa0;: elle n’a pas de END:VCARD (le fichier est-il tronqué&#xa0;?)</translation>
    </message>
    <message>
        <source>not a vCard line (no &apos;:&apos;)</source>
        <translation>pas une ligne vCard (pas de «&#xa0;:&#xa0;»)</translation>
    </message>
    <message>
        <source>a line without a property name</source>
        <translation>une ligne sans nom de propriété</translation>
    </message>
    <message>
        <source>damaged property name</source>
        <translation>nom de propriété endommagé</translation>
    </message>
    <message>
        <source>binary data</source>
        <translation>données binaires</translation>
    </message>
    <message>
        <source>line longer than %1 MB</source>
        <translation>ligne de plus de %1 Mo</translation>
    </message>
    <message>
        <source>card left out: it has no END:VCARD before the next card</source>
        <translation>fiche ignorée&#xa0;: elle n’a pas de END:VCARD avant la fiche suivante</translation>
    </message>
    <message>
        <source>expected BEGIN:VCARD</source>
        <translation>BEGIN:VCARD attendu</translation>
    </message>
    <message>
        <source>expected END:VCARD; taken as the card&apos;s end</source>
        <translation>END:VCARD attendu&#xa0;; pris comme fin de la fiche</translation>
    </message>
    <message>
        <source>bad quoted-printable sequence &quot;%1&quot; in %2: value left out</source>
        <translation>séquence quoted-printable «&#xa0;%1&#xa0;» incorrecte dans %2&#xa0;: valeur ignorée</translation>
    </message>
    <message>
        <source>bad base64 data in %1: value left out</source>
        <translation>données base64 incorrectes dans %1&#xa0;: valeur ignorée</translation>
    </message>
    <message>
        <source>unknown character set &quot;%1&quot; in %2: value left out</source>
        <translation>jeu de caractères «&#xa0;%1&#xa0;» inconnu dans %2&#xa0;: valeur ignorée</translation>
    </message>
    <message>
        <source>text that is not valid %1 in %2: value left out</source>
        <translation>texte %1 non valide dans %2&#xa0;: valeur ignorée</translation>
    </message>
    <message>
        <source>more than %1 phone numbers on one card: number left out</source>
        <translation>plus de %1 numéros de téléphone sur une fiche&#xa0;: numéro ignoré</translation>
    </message>
    <message>
        <source>card left out: it has neither a name nor a phone number</source>
        <translation>fiche ignorée&#xa0;: elle n’a ni nom ni numéro de téléphone</translation>
    </message>
    <message>
        <source>card left out: it has the UID of the card at line %1 (give a new contact a UID of its own, or none)</source>
        <translation>fiche ignorée&#xa0;: elle a l’UID de la fiche de la ligne %1 (donnez à un nouveau contact son propre UID, ou aucun)</translation>
    </message>
</context>
</TS>
